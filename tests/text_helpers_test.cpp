// Cutting texts by markers and delimiters, and find-and-replace series.
#include "text/text_helpers.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/corelib/text_ops.h"

namespace monitor {
namespace {

// Checks text_between, text_before and replace_series against tables of cases, fixed examples and
// random input. Each table row is a plain struct handed to a parameterised test, and its PrintTo
// names the row by its contents when it fails. Start positions count from 1, with 0 meaning the
// beginning. The random test holds replace_series to platform::corelib::replace_every applied one
// pair at a time.
struct BetweenCase {
  const char* text;
  const char* left;
  const char* right;
  int32_t start;
  bool case_sensitive;
  const char* expected;
};

void PrintTo(const BetweenCase& c, std::ostream* out) {
  *out << "'" << c.text << "' between '" << c.left << "' and '" << c.right << "' from " << c.start;
}

class TextBetween : public testing::TestWithParam<BetweenCase> {};

TEST_P(TextBetween, CutsTheExpectedPiece) {
  const BetweenCase& c = GetParam();
  // Named variables because text_between can write to its arguments; without a quote token in them
  // they must come back unchanged.
  Text text = c.text, left = c.left, right = c.right;
  EXPECT_EQ(text_between(text, left, right, c.start, c.case_sensitive), c.expected);
  EXPECT_EQ(text, c.text);
  EXPECT_EQ(left, c.left);
  EXPECT_EQ(right, c.right);
}

// A missing or empty right marker gives nothing, while an empty left one cuts from the beginning.
// The right marker must lie wholly after the left: in "abc" the "bc" overlaps "ab" and does not
// count. The start also shifts the search for the right marker: in "xx[a]bcd]" the only "[" is at
// 3, yet start 1 ends at the "]" at 5 and start 3 at the one at 9.
INSTANTIATE_TEST_SUITE_P(Cases, TextBetween,
                         testing::Values(BetweenCase{"k=1;k=2;", "k=", ";", 0, false, "1"},
                                         BetweenCase{"x;a=5", "a=", ";", 0, false, ""},
                                         BetweenCase{"a=5", "b=", ";", 0, false, ""},
                                         BetweenCase{"a=5", "a=", ";", 0, false, ""},
                                         BetweenCase{"abc", "ab", "bc", 0, false, ""},
                                         BetweenCase{"a=;", "a=", ";", 0, false, ""},
                                         BetweenCase{"xa=", "a=", ";", 0, false, ""},
                                         BetweenCase{"|x|y|", "|", "|", 0, false, "x"},
                                         BetweenCase{"", "a", ";", 0, false, ""},
                                         BetweenCase{"ab;cd;", "", ";", 0, false, "ab"},
                                         BetweenCase{"abcd", "", ";", 0, false, ""},
                                         BetweenCase{"a=1;", "a=", "", 0, false, ""},
                                         BetweenCase{"PRICE:7,", "price:", ",", 0, false, "7"},
                                         BetweenCase{"PRICE:7,", "price:", ",", 0, true, ""},
                                         BetweenCase{"xx[a]bcd]", "[", "]", 3, false, "a]bcd"},
                                         BetweenCase{"xx[a]bcd]", "[", "]", 1, false, "a"},
                                         BetweenCase{"[a]", "[", "]", 4, false, ""}));

TEST(TextBetween, QuoteTokenStandsForADoubleQuoteAndIsWrittenBack) {
  Text text = "{\"price\":5.1,\"buy\":5.0}";
  Text left = "#引号price#引号:"_gbk;
  Text right = ",";
  EXPECT_EQ(text_between(text, left, right), "5.1");
  // The caller's variable now holds the marker with real quotes; `right` has no token and stays as
  // it was.
  EXPECT_EQ(left, "\"price\":");
  EXPECT_EQ(right, ",");
}

struct BeforeCase {
  const char* text;
  const char* delimiter;
  int32_t start;
  // The opposite sense of BetweenCase's flag: true here lets "x" find "X".
  bool ignore_case;
  const char* expected;
};

void PrintTo(const BeforeCase& c, std::ostream* out) {
  *out << "'" << c.text << "' before '" << c.delimiter << "' from " << c.start;
}

class TextBefore : public testing::TestWithParam<BeforeCase> {};

TEST_P(TextBefore, GivesTheTextInFrontOfTheDelimiter) {
  const BeforeCase& c = GetParam();
  EXPECT_EQ(text_before(c.text, c.delimiter, c.start, c.ignore_case), c.expected);
}

// The start moves only the search, not the cut: from 3 in "a;b;c" the delimiter found is at 4, and
// the result "a;b" still begins at the first character. A negative start acts as the beginning. A
// delimiter that is missing, empty or at the very front gives the empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextBefore,
    testing::Values(BeforeCase{"a;b;c", ";", 0, false, "a"},
                    BeforeCase{"a;b;c", ";", 3, false, "a;b"},
                    BeforeCase{"a;b;c", ";", -4, false, "a"}, BeforeCase{"abc", ";", 0, false, ""},
                    BeforeCase{";abc", ";", 0, false, ""}, BeforeCase{"abXcd", "x", 0, false, ""},
                    BeforeCase{"abXcd", "x", 0, true, "ab"}, BeforeCase{"abc", "", 0, false, ""}));

TEST(ReplaceSeries, AppliesThePairsInOrderToWhatTheEarlierPairsPutIn) {
  // The first pair makes "b" and the second turns that into "c"; replacing only what the original
  // text held would give "b".
  EXPECT_EQ(replace_series("a", std::nullopt, 0, false, "a", "b", "b", "c"), "c");
  EXPECT_EQ(replace_series("abc", std::nullopt, 0, false, "x", "y"), "abc");
}

TEST(ReplaceSeries, CountStartAndCaseFlag) {
  EXPECT_EQ(replace_series("a,b,c", 1, 0, false, ",", ";"), "a;b,c");
  EXPECT_EQ(replace_series("a,b,c", std::nullopt, 0, false, ",", ";"), "a;b;c");
  // The "[" at 1 lies before the start and is kept; the one at 4 goes.
  EXPECT_EQ(replace_series("[a][b]", std::nullopt, 3, false, "[", ""), "[a]b]");
  EXPECT_EQ(replace_series("Ab", std::nullopt, 0, false, "a", "x"), "xb");
  EXPECT_EQ(replace_series("Ab", std::nullopt, 0, true, "a", "x"), "Ab");
}

// Random series of one-byte pairs, the refreshes' kind, against the pairs applied one by one.
TEST(ReplaceSeries, OneBytePairsGiveWhatThePairsOneAfterTheOtherGive) {
  const std::string alphabet = "aAbB[]{}\",\xD6\xD0";
  const char* finds[] = {"a", "A", "b", "[", "\"", "", "\xD0"};
  // Several of these are also sought by `finds`, so a later pair often has to act on what an
  // earlier one put in.
  const char* replacements[] = {"", "b", "B", "a", ",", "\xD6"};
  // The fixed seed makes a failing round come up again on the next run.
  std::mt19937 random(11);
  for (int round = 0; round < 2000; ++round) {
    // Lengths run from 0 to 15, so the empty text is tried too.
    Text text(random() % 16, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    Text pair[5][2];
    for (auto& [find, replacement] : pair) {
      find = finds[random() % std::size(finds)];
      replacement = replacements[random() % std::size(replacements)];
    }
    bool case_sensitive = random() % 2;
    Text expected = text;
    for (auto& [find, replacement] : pair) {
      expected = platform::corelib::replace_every(expected, find, replacement, 0, std::nullopt,
                                                  case_sensitive);
    }
    EXPECT_EQ(replace_series(text, std::nullopt, 0, case_sensitive, pair[0][0], pair[0][1],
                             pair[1][0], pair[1][1], pair[2][0], pair[2][1], pair[3][0], pair[3][1],
                             pair[4][0], pair[4][1]),
              expected)
        << text;
  }
}

TEST(ReplaceSeries, StripsAReplyAsTheRefreshesDo) {
  // Without quotes and braces the reply is data:[price:5.1],buy:[5]. Each "]" then becomes a
  // comma, which doubles the one after 5.1 and leaves one at the end, and last the "[" go.
  Text reply = R"({"data":[{"price":"5.1"}],"buy":["5"]})";
  EXPECT_EQ(
      replace_series(reply, std::nullopt, 0, false, "\"", "", "}", "", "{", "", "]", ",", "[", ""),
      "data:price:5.1,,buy:5,");
}

}  // namespace
}  // namespace monitor
