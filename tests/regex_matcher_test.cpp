// RegexMatcher: searches, the readings of the last search, positions, copies and the COM
// initialisation each instance holds.
#include "text/regex_matcher.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/apartment_check.h"

namespace monitor {
namespace {

using testing_support::ApartmentTest;
namespace com = platform::com;

using Matcher = ApartmentTest;

// The pattern is recorded by search, also when the text holds no match, as with "x" here.
TEST_F(Matcher, GivesItsPatternOnlyAfterASearch) {
  RegexMatcher matcher;
  EXPECT_EQ(matcher.get_pattern(), "");
  EXPECT_EQ(matcher.match_count(), 0);
  matcher.search("price:(.*?),min", "x");
  EXPECT_EQ(matcher.get_pattern(), "price:(.*?),min");
}

// search returns whether the pattern was accepted, not whether it matched: "volume:3," gives true
// with a count of 0. The successful search in between leaves one match, so the last 0 shows that a
// refused pattern also discards the earlier result.
TEST_F(Matcher, CountsNoMatchAndARefusedPatternAsZero) {
  RegexMatcher matcher;
  EXPECT_TRUE(matcher.search("price:(.*?),", "volume:3,"));
  EXPECT_EQ(matcher.match_count(), 0);
  EXPECT_TRUE(matcher.search("a", "a"));
  EXPECT_EQ(matcher.match_count(), 1);
  EXPECT_FALSE(matcher.search("price:(.*?\\", "price:1,"));
  EXPECT_EQ(matcher.match_count(), 0);
}

TEST_F(Matcher, DefaultSettingsIgnoreCaseAndCollectEveryMatch) {
  RegexMatcher matcher;
  matcher.search("price:(.*?),min", "PRICE:1,MIN x price:2,min");
  ASSERT_EQ(matcher.match_count(), 2);
  // Matches and groups are both numbered from 1, so (2, 1) is the first group of the second match.
  EXPECT_EQ(matcher.submatch_text(1, 1), "1");
  EXPECT_EQ(matcher.submatch_text(2, 1), "2");
  EXPECT_EQ(matcher.match_text(1), "PRICE:1,MIN");
  EXPECT_EQ(matcher.submatch_count(), 1);
}

// The optional arguments are, in order, case sensitivity, multiline and global. Each search here
// sets one of them against its default, and the count would be higher if it were ignored.
TEST_F(Matcher, SettingsReachTheEngine) {
  RegexMatcher matcher;
  matcher.search("a", "A a", true);
  EXPECT_EQ(matcher.match_count(), 1);
  matcher.search("^b", "a\nb", false, false);
  EXPECT_EQ(matcher.match_count(), 0);
  matcher.search("a", "a a", false, true, false);
  EXPECT_EQ(matcher.match_count(), 1);
}

// In "12,5,," the group ends at the first comma and gives "12". In the second text "k:1" has no
// comma before the line feed, which the dot can't cross, so that attempt fails and the only match
// is "k:3,".
TEST_F(Matcher, TheLazyGroupStopsAtTheFirstRightMarkerOnItsLine) {
  RegexMatcher matcher;
  matcher.search("mineral:(.*?),", "mineral:12,5,,");
  ASSERT_EQ(matcher.match_count(), 1);
  EXPECT_EQ(matcher.submatch_text(1, 1), "12");
  matcher.search("k:(.*?),", "k:1\n2, k:3,");
  ASSERT_EQ(matcher.match_count(), 1);
  EXPECT_EQ(matcher.submatch_text(1, 1), "3");
}

TEST_F(Matcher, PositionsAreByteOffsetsFoundFromTheCharacterIndex) {
  struct Case {
    Text pattern;
    Text text;
    int32_t match;
    // Without a group number the case reads the whole match, otherwise that group.
    std::optional<int32_t> group;
    Text expected_text;
    int32_t expected_position;
  };
  const Case cases[] = {
      {"b+", "aabbb", 1, std::nullopt, "bbb", 2},
      {"c", "abcabc", 2, std::nullopt, "c", 5},
      // One double-byte character before a match at character index 1.
      {"x", "中x"_gbk, 1, std::nullopt, "x", 2},
      {"\\d", "中文1"_gbk, 1, std::nullopt, "1", 4},
      {"b=(\\d)", "a1 b=2", 1, 1, "2", 5},
      // The group's text also stands earlier inside the whole match.
      {"a1b(1)", "xa1b1", 1, 1, "1", 2},
      {"ab", "中中ab"_gbk, 1, std::nullopt, "ab", 4},
      // The same text begins between the character index and the match.
      {"ab", "中中ab中ab"_gbk, 2, std::nullopt, "ab", 4},
  };
  for (const Case& c : cases) {
    RegexMatcher matcher;
    matcher.search(c.pattern, c.text);
    // -99 is no possible offset, so a position that was never written shows up as a failure. In
    // "中文1" the digit has character index 2 but byte offset 4. A position is where the text is
    // found, which can be an earlier occurrence: the group "1" in "xa1b1" is reported at 2
    // although it stands at 4.
    int32_t position = -99;
    Text found = c.group ? matcher.submatch_text(c.match, *c.group, &position)
                         : matcher.match_text(c.match, &position);
    EXPECT_EQ(found, c.expected_text) << c.pattern;
    EXPECT_EQ(position, c.expected_position) << c.pattern;
  }
}

// The count comes from the pattern, not from what matched: (b)? finds nothing in "ac" yet keeps
// its number, so "c" is still group 3.
TEST_F(Matcher, CountsTheGroupsOfThePattern) {
  RegexMatcher matcher;
  matcher.search("(a)(b)?(c)", "ac");
  EXPECT_EQ(matcher.submatch_count(), 3);
  EXPECT_EQ(matcher.submatch_text(1, 2), "");
  EXPECT_EQ(matcher.submatch_text(1, 3), "c");
}

// replace_all works on the text, pattern and settings of the last search and leaves its matches
// readable. The second search is case sensitive and not global, so only "p1" is doubled by "$&$&"
// while "P2" and "p3" stay.
TEST_F(Matcher, ReplacesInTheSearchedTextWithoutChangingIt) {
  RegexMatcher matcher;
  matcher.search("p(\\d)", "p1 P2 p3");
  EXPECT_EQ(matcher.replace_all("<$1>"), "<1> <2> <3>");
  EXPECT_EQ(matcher.match_count(), 3);
  EXPECT_EQ(matcher.match_text(3), "p3");
  matcher.search("p(\\d)", "p1 P2 p3", true, true, false);
  EXPECT_EQ(matcher.replace_all("$&$&"), "p1p1 P2 p3");
}

// A copy starts with the original's matches, pattern and text. A search on the copy replaces only
// the copy's, so each replace_all afterwards works on its own text.
TEST_F(Matcher, CopiesShareTheLastSearchAndThenGoTheirOwnWay) {
  RegexMatcher original;
  original.search("k=(\\d)", "k=1 k=2");
  RegexMatcher copy(original);
  EXPECT_EQ(copy.match_count(), 2);
  EXPECT_EQ(copy.get_pattern(), "k=(\\d)");
  EXPECT_EQ(copy.submatch_text(2, 1), "2");
  copy.search("z", "zzz");
  EXPECT_EQ(copy.match_count(), 3);
  EXPECT_EQ(original.match_count(), 2);
  EXPECT_EQ(original.replace_all("$1"), "1 2");
  EXPECT_EQ(copy.replace_all("y"), "yyy");
}

TEST_F(Matcher, EachInstanceHoldsOneInitialisationAndReleasesItsObjectsFirst) {
  // Counts are compared with this starting value, so initialisations made elsewhere on the thread
  // don't matter.
  int32_t before = com::apartment_counts().initializations;
  {
    // The constructor alone takes the initialisation, even if no search ever follows.
    RegexMatcher never_searched;
    EXPECT_EQ(com::apartment_counts().initializations, before + 1);
  }
  EXPECT_EQ(com::apartment_counts().initializations, before);
  // std::optional lets the test end the two lifetimes in an order of its choice, the original
  // first.
  auto original = std::make_optional<RegexMatcher>();
  original->search("(a)", "aa");
  EXPECT_GT(com::apartment_counts().live_objects, 0);
  auto copy = std::make_optional<RegexMatcher>(*original);
  EXPECT_EQ(com::apartment_counts().initializations, before + 2);
  original.reset();
  // The match objects outlive the instance that searched, because the copy holds them too. They go
  // only with the copy, and before its initialisation is released.
  EXPECT_EQ(copy->submatch_text(2, 1), "a");
  copy.reset();
  EXPECT_EQ(com::apartment_counts().initializations, before);
  EXPECT_EQ(com::apartment_counts().live_objects, 0);
  // The fixture checks that nothing was alive at the last CoUninitialize.
}

}  // namespace
}  // namespace monitor
