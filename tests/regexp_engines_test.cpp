// "VBScript.RegExp" where PCRE2 left to itself answers otherwise than the script engines: line
// ends under Multiline, the patterns that PCRE2 10.42 gets wrong, a pass of a repeat that
// matched nothing, and "\p", which is the letter p.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/regexp_fixture.h"

namespace platform::com {
namespace {

using testing_support::RegExpMatches;
using testing_support::RegExpSettings;
using RegExp = testing_support::RegExpTest;
constexpr std::nullopt_t kNoPart = std::nullopt;

struct Case {
  const char* pattern;
  std::string text;
  RegExpMatches matches;
};

void expect_cases(const std::vector<Case>& cases, RegExpSettings settings = {}) {
  for (const Case& c : cases) {
    EXPECT_EQ(RegExp::execute(c.pattern, c.text, settings), c.matches)
        << c.pattern << " on \"" << c.text << "\"";
  }
}

TEST_F(RegExp, MultilineAnchorsMatchAtEitherLineEnd) {
  expect_cases(
      {
          {"^\\d+$", "12\r\n34", {{"12", 0, {}}, {"34", 4, {}}}},
          {"a$", "a\rb", {{"a", 0, {}}}},
          {"^b", "a\rb", {{"b", 2, {}}}},
          {"^", "a\r\nb", {{"", 0, {}}, {"", 2, {}}, {"", 3, {}}}},
          {"$", "a\r\nb", {{"", 1, {}}, {"", 2, {}}, {"", 4, {}}}},
          {"a.b", "a\rb a\nb", {{"a\rb", 0, {}}}},
      },
      {.multiline = true});
  EXPECT_EQ(RegExp::replace("(\\w+)$", "one\r\ntwo\r\n", "[$1]", {.multiline = true}),
            "[one]\r\n[two]\r\n");
}

TEST_F(RegExp, WithoutMultilineAnchorsAreTheStartAndEndOfTheText) {
  expect_cases({
      {"a$", "a\rb", {}},
      {"^b", "a\rb", {}},
      {"^", "a\r\nb", {{"", 0, {}}}},
      {"$", "a\r\nb", {{"", 4, {}}}},
  });
}

TEST_F(RegExp, PatternsThatPcre2TenFortyTwoGetsWrongMatchAsTheEnginesDo) {
  expect_cases({
      {"(a|)b*a", "a", {{"a", 0, {""}}}},
      {"(?:,|) *,", ",", {{",", 0, {}}}},
      {"(a|).*?[ab]", "a", {{"a", 0, {""}}}},
      {"(x)?\\1+b", "b", {{"b", 0, {kNoPart}}}},
      {"(a)|\\1{2}", "bb", {{"", 0, {kNoPart}}, {"", 1, {kNoPart}}, {"", 2, {kNoPart}}}},
      {"(?=b)a*b", "b", {{"b", 0, {}}}},
      {"(?=1)\\ba*?1", "A1 1", {{"1", 3, {}}}},
  });
}

TEST_F(RegExp, APassOfARepeatBeyondItsMinimumThatMatchesNothingFails) {
  expect_cases({
      {"(\\w*|\\.)+", "www.example", {{"www.example", 0, {"example"}}, {"", 11, {""}}}},
      {"(?:\\d*|-)+", "12-34", {{"12-34", 0, {}}, {"", 5, {}}}},
      {"(?:|a)*", "aa", {{"aa", 0, {}}, {"", 2, {}}}},
      {"(?:a*|b)?", "b", {{"b", 0, {}}, {"", 1, {}}}},
      {"(a|)*", "aaab", {{"aaa", 0, {"a"}}, {"", 3, {kNoPart}}, {"", 4, {kNoPart}}}},
      {"(a*)*", "aa", {{"aa", 0, {"aa"}}, {"", 2, {kNoPart}}}},
      {"()?", "x", {{"", 0, {kNoPart}}, {"", 1, {kNoPart}}}},
      {"(?=(a))*", "a", {{"", 0, {kNoPart}}, {"", 1, {kNoPart}}}},
      {"(a|b|)+?c", "abc", {{"abc", 0, {"b"}}}},
  });
}

// Passes within the minimum may match nothing, wherever they start; a further pass is still tried
// after them, and the group reads as its last pass.
TEST_F(RegExp, APassWithinTheMinimumMayMatchNothing) {
  expect_cases({
      {"(?:|a)+", "a", {{"a", 0, {}}, {"", 1, {}}}},
      {"(|a)+", "aa", {{"aa", 0, {"a"}}, {"", 2, {""}}}},
      {"(|x){1,2}", "x", {{"x", 0, {"x"}}, {"", 1, {""}}}},
      {"(a|){2,3}", "a", {{"a", 0, {""}}, {"", 1, {""}}}},
      {"(a|){2}", "aa", {{"aa", 0, {"a"}}, {"", 2, {""}}}},
      {"(a|b|)+\\1", "abb", {{"abb", 0, {"b"}}, {"", 3, {""}}}},
      {"(a|b|){2,}\\1", "abb", {{"abb", 0, {"b"}}, {"", 3, {""}}}},
  });
  EXPECT_EQ(RegExp::replace("(a|b|)+", "abb", "[$1]"), "[b][]");
  EXPECT_EQ(RegExp::replace("(a|b|){1,3}", "xab", "[$1]"), "[]x[b][]");
}

// The groups that the checks of such repeats add never show, nor move the author's numbers.
TEST_F(RegExp, GroupsOfTheirOwnThatChecksAddAreNotCounted) {
  expect_cases({
      {"(a|)*(b)\\2", "aabb", {{"aabb", 0, {"a", "b"}}}},
      {"((?:x|)+)(y)\\2", "xyy", {{"xyy", 0, {"x", "y"}}}},
  });
  EXPECT_EQ(RegExp::replace("(a|)*(b)", "aab", "$2$1"), "ba");
}

TEST_F(RegExp, BackslashPIsTheLetterP) {
  expect_cases({
      {"\\p{L}", "p{L}", {{"p{L}", 0, {}}}},
      {"\\P{L}", "P{L}", {{"P{L}", 0, {}}}},
      {"[\\p{L}]", "p{L}x", {{"p", 0, {}}, {"{", 1, {}}, {"L", 2, {}}, {"}", 3, {}}}},
      {"\\p{2}", "pp", {{"pp", 0, {}}}},
  });
}

}  // namespace
}  // namespace platform::com
