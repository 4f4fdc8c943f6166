// The platform's text operations that the text helpers and the fetch rest on.
#include "platform/corelib/text_ops.h"

#include <gtest/gtest.h>

#include <random>

#include "text/text.h"

namespace platform::corelib {
namespace {

using namespace monitor::literals;

// Pins down the byte-string operations by example: searching, slicing, replacing, trimming,
// filling, and turning numbers into text and back. Positions count bytes from 1 in find,
// bytes_from and replace_every alike, and find gives -1 for no match. The tests share no state.
// The search that ignores case is also held against a plain reference on random texts, and number
// reading runs from a table of cases.
TEST(Find, PositionsCountBytesFromOne) {
  EXPECT_EQ(find("abcabc", "c"), 3);
  EXPECT_EQ(find("abcabc", "c", 4), 6);
  EXPECT_EQ(find("abcabc", "x"), -1);
  // "bc" begins at 2, before the start at 3, so it does not count although its last byte lies
  // there.
  EXPECT_EQ(find("abc", "bc", 3), -1);
  EXPECT_EQ(find("abc", "c", 9), -1);
  // Each of the two Chinese characters takes two bytes in GBK, so "abc" begins at byte 5.
  EXPECT_EQ(find("价格abc"_gbk, "abc"), 5);
}

TEST(Find, EmptySubTextIsFoundAtTheStart) {
  EXPECT_EQ(find("abc", ""), 1);
  EXPECT_EQ(find("", ""), 1);
}

TEST(Find, IgnoreCaseFoldsAsciiLettersOnly) {
  EXPECT_EQ(find("xPRICE:", "price:", 0, true), 2);
  EXPECT_EQ(find("xPRICE:", "price:", 0, false), -1);
  // '[' (0x5B) and '{' (0x7B) differ just by the bit that parts upper from lower case in letters;
  // folding by that bit alone would match them.
  EXPECT_EQ(find("[", "{", 0, true), -1);
}

// Every start in many short texts of few letters, against a plain byte-by-byte search.
TEST(Find, IgnoringCaseFindsWhatAByteByByteSearchFinds) {
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  auto plain = [&](const std::string& text, const std::string& sub, std::size_t from) -> int32_t {
    // Written as a sum because text.size() - sub.size() would wrap round when the text is the
    // shorter one.
    for (std::size_t at = from; at + sub.size() <= text.size(); ++at) {
      bool same = true;
      for (std::size_t i = 0; i < sub.size() && same; ++i)
        same = fold(text[at + i]) == fold(sub[i]);
      if (same) return static_cast<int32_t>(at) + 1;
    }
    return -1;
  };
  // So few letters make near misses and mixed case frequent; \xD0 lies outside ASCII and must
  // match only itself.
  const std::string alphabet = "pPrR:\xD0";
  const char* subs[] = {"p", "P", "pr", "Pr:", ":p", "rp", "pp", "r:\xD0"};
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::string text(random() % 12, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    for (const char* sub : subs) {
      // Goes up to text.size() itself, to cover a start just past the last byte.
      for (std::size_t from = 0; from <= text.size(); ++from) {
        EXPECT_EQ(find(text, sub, static_cast<int32_t>(from) + 1, true), plain(text, sub, from))
            << text << " " << sub << " " << from;
      }
    }
  }
}

TEST(Slices, FirstLastAndFrom) {
  EXPECT_EQ(first_bytes("abc", 0), "");
  EXPECT_EQ(first_bytes("abc", 2), "ab");
  EXPECT_EQ(last_bytes("abc", 0), "");
  EXPECT_EQ(last_bytes("abc", 3), "abc");
  EXPECT_EQ(bytes_from("abcdef", 2, 3), "bcd");
  EXPECT_EQ(bytes_from("abc", 3, 9), "c");
  EXPECT_EQ(drop_first_bytes("Set-Cookie: a=1", 12), "a=1");
}

TEST(ReplaceEvery, NeverSearchesWhatItPutIn) {
  EXPECT_EQ(replace_every("a??b", "?", "\\?"), "a\\?\\?b");
  EXPECT_EQ(replace_every("aaa", "a", "aa"), "aaaaaa");
  // Matches do not overlap: "aaaa" holds "aa" at 1 and at 3, which gives "bb".
  EXPECT_EQ(replace_every("aaaa", "aa", "b"), "bb");
}

TEST(ReplaceEvery, StartCountAndCase) {
  // The dash at byte 2 lies before the start at 3 and stays, and so does all the text before the
  // start.
  EXPECT_EQ(replace_every("a-b-c-d", "-", "+", 3), "a-b+c+d");
  EXPECT_EQ(replace_every("a-b-c-d", "-", "+", 0, 2), "a+b+c-d");
  EXPECT_EQ(replace_every("a-b", "-", "+", 0, 0), "a-b");
  EXPECT_EQ(replace_every("AbA", "a", "x"), "xbx");
  // The last argument turns case sensitivity on, the reverse of find, where true means that case
  // is ignored.
  EXPECT_EQ(replace_every("AbA", "a", "x", 0, std::nullopt, true), "AbA");
  EXPECT_EQ(replace_every("abc", "", ""), "abc");
}

TEST(Trim, RemovesSpacesAtBothEnds) {
  EXPECT_EQ(trim("  a b  "), "a b");
  EXPECT_EQ(trim("   "), "");
  EXPECT_EQ(to_lower("HTTPS://Api"), "https://api");
}

TEST(Fill, SpacesAndZeroBytes) {
  EXPECT_EQ(spaces(3), "   ");
  EXPECT_EQ(spaces(-1), "");
  EXPECT_EQ(zero_bytes(2), std::string(2, '\0'));
  EXPECT_EQ(zero_bytes(0), "");
}

struct NumberCase {
  const char* text;
  double expected;
};

// GoogleTest finds this by its name and argument type and names a failing case by its text.
void PrintTo(const NumberCase& c, std::ostream* out) { *out << "'" << c.text << "'"; }

class ToNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(ToNumber, ReadsTheLeadingDecimalNumber) {
  EXPECT_DOUBLE_EQ(to_number(GetParam().text), GetParam().expected);
}

// A number ends where it stops making sense: "1e" reads as 1 and "\t+.5e1," as 0.5 times 10. The
// words for infinity and NaN, which strtod would accept, give 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToNumber,
    testing::Values(NumberCase{"12.50", 12.5}, NumberCase{"", 0}, NumberCase{"abc", 0},
                    NumberCase{" 7", 7}, NumberCase{"1e3", 1000}, NumberCase{"-2.5x", -2.5},
                    NumberCase{"1999000000", 1999000000}, NumberCase{"\t+.5e1,", 5},
                    NumberCase{"-0.25", -0.25}, NumberCase{"1e", 1}, NumberCase{"+-5", 0},
                    NumberCase{"- 5", 0}, NumberCase{"inf", 0}, NumberCase{"-Infinity", 0},
                    NumberCase{" nan", 0}, NumberCase{"NaN(1)", 0}, NumberCase{"+INF", 0}));

TEST(ToText, PlainDecimalDigitsWithoutExponent) {
  // A stream's default six digits would print this as 1e+06.
  EXPECT_EQ(to_text(2000000000.0 - 1999000000.0), "1000000");
  EXPECT_EQ(to_text(2000000000.0), "2000000000");
  EXPECT_EQ(to_text(1999999999.5), "1999999999.5");
  EXPECT_EQ(to_text(0.0), "0");
  EXPECT_EQ(to_text(0.125), "0.125");
  EXPECT_EQ(to_text(1e-7), "0.0000001");
  EXPECT_EQ(to_text(int64_t{7}), "7");
}

TEST(Conversions, FlagAndByteStringAsText) {
  EXPECT_EQ(flag_text(true), "真"_gbk);
  EXPECT_NE(flag_text(false), "真"_gbk);
  EXPECT_EQ(bytes_as_text(std::string("ab\0cd", 5)), "ab");
}

}  // namespace
}  // namespace platform::corelib
