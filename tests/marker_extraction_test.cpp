// extract_all_between and escape_regex_chars over the cases the refreshes depend on.
#include "text/marker_extraction.h"

#include <gtest/gtest.h>

#include "support/apartment_check.h"

namespace monitor {
namespace {

struct Case {
  // Becomes the end of the gtest test name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  Text text;
  Text left;
  Text right;
  TextList expected;
  // 0 means no limit. A positive value drops longer values whole instead of cutting them, and a
  // negative one drops even empty values.
  int32_t max_length = 0;
  Text prefix = {};
  Text suffix = {};
  bool add_left = false;
  bool add_right = false;
};

// Lets gtest print a failing case by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

// ApartmentTest already supplies the testing::Test base, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second one.
class ExtractAllBetween : public testing_support::ApartmentTest,
                          public testing::WithParamInterface<Case> {};

TEST_P(ExtractAllBetween, CollectsTheValuesInTextOrder) {
  const Case& c = GetParam();
  // Old entries show that the call replaces the list's contents instead of appending, also when
  // nothing matches.
  TextList values = {"left over", "from before"};
  int32_t count = extract_all_between(c.text, c.left, c.right, values, c.max_length, c.prefix,
                                      c.suffix, c.add_left, c.add_right);
  EXPECT_EQ(values, c.expected);
  EXPECT_EQ(count, static_cast<int32_t>(c.expected.size()));
}

// A match uses up its right marker: in "a,b,c,d" the match ",b," leaves "c,d", which has one
// comma, so c is not collected. Two empty markers match at each character boundary, 4 times in
// "abc" and 3 times in two double-byte characters. Limits count bytes, so 3 admits one such
// character but not two. With flags, "price:12" is 8 bytes and fits a limit of 10; ",min" would
// make 12 and is left off. Prefix and suffix go inside the added markers, as in "A+<1>;".
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractAllBetween,
    testing::Values(
        Case{"no_left_marker", "volume:3,min", "price:", ",min", {}},
        Case{"no_right_marker", "price:3", "price:", ",min", {}},
        Case{"empty_text", "", "price:", ",min", {}},
        Case{"two_values", "price:1,min price:2,min", "price:", ",min", {"1", "2"}},
        Case{"case_ignored", "PRICE:1,MIN Price:2,min", "price:", ",min", {"1", "2"}},
        Case{"first_right_marker_wins", "mineral:12,5,", "mineral:", ",", {"12"}},
        Case{"value_holds_left_marker", "price:1 price:2,min", "price:", ",min", {"1 price:2"}},
        Case{"same_marker_both_sides", "a,b,c,d", ",", ",", {"b"}},
        Case{"empty_value", "price:,min", "price:", ",min", {""}},
        Case{"inside_longer_key", "maxprice:9,min", "price:", ",min", {"9"}},
        Case{"plus_is_literal", "a+b1; aab2;", "a+b", ";", {"1"}},
        Case{"brackets_are_literal", "x3; [x]4;", "[x]", ";", {"4"}},
        Case{"parentheses_are_literal", "13; (1)4;", "(1)", ";", {"4"}},
        Case{"braces_are_literal", "xx3; x{2}4;", "x{2}", ";", {"4"}},
        Case{"question_and_star_are_literal", "ab1; a?*2;", "a?*", ";", {"2"}},
        Case{"dot_keeps_its_meaning", "aXb1;", "a.b", ";", {"1"}},
        Case{"line_feed_breaks_a_value", "price:1\n2,min price:3,min", "price:", ",min", {"3"}},
        Case{"carriage_return_does_not", "price:1\r2,min", "price:", ",min", {"1\r2"}},
        Case{"empty_left_marker", "ab;cd;e", "", ";", {"ab", "cd"}},
        Case{"empty_right_marker", "k=1 k=2", "k=", "", {"", ""}},
        Case{"both_markers_empty", "abc", "", "", {"", "", "", ""}},
        Case{"both_markers_empty_double_byte", "中文"_gbk, "", "", {"", "", ""}},
        Case{"max_length", "p:12;p:123;", "p:", ";", {"12"}, 2},
        Case{"max_length_counts_bytes", "p:中文;p:中;"_gbk, "p:", ";", {"中"_gbk}, 3},
        Case{"max_length_exactly", "p:中文;"_gbk, "p:", ";", {"中文"_gbk}, 4},
        Case{"negative_max_length", "p:12;p:;", "p:", ";", {}, -1},
        Case{"prefix_and_suffix", "p:12;", "p:", ";", {"(12)"}, 0, "(", ")"},
        Case{"both_flags",
             "price:12,min",
             "price:",
             ",min",
             {"price:12,min"},
             0,
             "",
             "",
             true,
             true},
        Case{"both_flags_with_limit",
             "price:12,min",
             "price:",
             ",min",
             {"price:12"},
             10,
             "",
             "",
             true,
             true},
        Case{"right_flag_with_limit",
             "price:12,min",
             "price:",
             ",min",
             {"12,min"},
             10,
             "",
             "",
             false,
             true},
        Case{"flags_use_the_callers_markers",
             "a+1;",
             "A+",
             ";",
             {"A+<1>;"},
             0,
             "<",
             ">",
             true,
             true},
        Case{"values_keep_their_case", "K=Ab;", "k=", ";", {"Ab"}},
        Case{"invalid_pattern_collects_nothing", "a\\1;", "a\\", ";", {}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Nine characters are escaped: ? * + [ ] { } ( ). The dot, bar, caret, dollar and backslash pass
// through and keep their pattern meaning, which is why the marker "a.b" also finds "aXb".
TEST(EscapeRegexChars, PutsOneBackslashBeforeEachSpecialCharacter) {
  EXPECT_EQ(escape_regex_chars("a(b)c"), "a\\(b\\)c");
  EXPECT_EQ(escape_regex_chars("x{2}"), "x\\{2\\}");
  EXPECT_EQ(escape_regex_chars("1+2"), "1\\+2");
  EXPECT_EQ(escape_regex_chars("?*+[]{}()"), "\\?\\*\\+\\[\\]\\{\\}\\(\\)");
  EXPECT_EQ(escape_regex_chars("[[**"), "\\[\\[\\*\\*");
  EXPECT_EQ(escape_regex_chars("a.b|c^$"), "a.b|c^$");
  // Since a backslash is not escaped, a marker ending in one can join with the pattern text after
  // it, as in the invalid_pattern case. It also means the function must not be applied twice: the
  // second pass would put another backslash before each escaped character.
  EXPECT_EQ(escape_regex_chars("a\\b"), "a\\b");
  EXPECT_EQ(escape_regex_chars(""), "");
}

}  // namespace
}  // namespace monitor
