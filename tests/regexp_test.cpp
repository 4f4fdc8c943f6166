// "VBScript.RegExp": the matching, the match objects and Replace, as the script engines do them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/com.h"
#include "support/regexp_fixture.h"
#include "text/text.h"

namespace platform::com {
namespace {

using monitor::operator""_gbk;
using Found = testing_support::RegExpMatch;

using RegExp = testing_support::RegExpTest;

// The tests drive the object through the fixture's helpers. execute() runs a pattern over a text
// and returns plain values, each a matched text, a first index and the groups; where object
// lifetime, properties or refusal matter, the tests call Execute and Replace by name and walk from
// the collection to Item and SubMatches. Searches collect all matches unless a test sets global to
// false. Indices count characters from zero, not bytes, which matters for the GBK texts.
TEST_F(RegExp, DotMatchesACarriageReturnButNoLineFeed) {
  EXPECT_EQ(execute("a.b", "a\rb a\nb"), (std::vector<Found>{{"a\rb", 0, {}}}));
  EXPECT_EQ(execute("k:(.*?),", "k:1\r\n2, k:3,"), (std::vector<Found>{{"k:3,", 8, {"3"}}}));
}

// The property can be set without an error, yet "." still does not match the line feed, so the
// count stays 0.
TEST_F(RegExp, SinglelineIsAcceptedAndChangesNothing) {
  ObjectRef regexp = make("a.b");
  EXPECT_TRUE(put(regexp, "Singleline", true));
  ObjectRef matches = call_object(regexp, "Execute", {std::string("a\nb")});
  EXPECT_EQ(get_number(matches, "Count"), 0);
}

TEST_F(RegExp, MultilineMakesAnchorsMatchAtEveryLine) {
  EXPECT_EQ(execute("^\\w", "ab\ncd\r\nef"), (std::vector<Found>{{"a", 0, {}}}));
  // The line feeds stand at 2 and 5, so the later lines start at 3 and 6.
  EXPECT_EQ(execute("^\\w", "ab\ncd\nef", {.multiline = true}),
            (std::vector<Found>{{"a", 0, {}}, {"c", 3, {}}, {"e", 6, {}}}));
  EXPECT_EQ(execute("\\w$", "ab\ncd", {.multiline = true}),
            (std::vector<Found>{{"b", 1, {}}, {"d", 4, {}}}));
  // Without Multiline "$" is the very end only, not also in front of a last line feed.
  EXPECT_TRUE(execute("b$", "ab\n").empty());
}

// In "aaaaa" the search goes on behind each match: 0 and 2 match, and the single "a" left at 4 is
// too short. Overlapping matches would also start at 1 and 3.
TEST_F(RegExp, GlobalCollectsEveryMatchWithoutOverlap) {
  EXPECT_EQ(execute("aa", "aaaaa"), (std::vector<Found>{{"aa", 0, {}}, {"aa", 2, {}}}));
  EXPECT_EQ(execute("aa", "aaaaa", {.global = false}), (std::vector<Found>{{"aa", 0, {}}}));
}

TEST_F(RegExp, AfterAnEmptyMatchTheNextAttemptStartsOneCharacterOn) {
  // Three characters give four empty matches, the last at the end of the text.
  EXPECT_EQ(execute("(.*?)", "abc"),
            (std::vector<Found>{{"", 0, {""}}, {"", 1, {""}}, {"", 2, {""}}, {"", 3, {""}}}));
  // Two characters of two bytes each give three positions; stepping by bytes would give five.
  EXPECT_EQ(execute("(.*?)", "中文"_gbk).size(), 3u);
  EXPECT_EQ(execute("(.*?)", "").size(), 1u);
  // At 0 the "b" allows only an empty match, so the next attempt starts at 1 and takes "aa"; a
  // last empty match follows at 3.
  EXPECT_EQ(execute("a*", "baa"), (std::vector<Found>{{"", 0, {}}, {"aa", 1, {}}, {"", 3, {}}}));
}

TEST_F(RegExp, IgnoreCaseFoldsLetters) {
  EXPECT_EQ(execute("price:", "PRICE: Price:", {.ignore_case = true}).size(), 2u);
  EXPECT_TRUE(execute("price:", "PRICE:").empty());
}

TEST_F(RegExp, FirstIndexCountsCharactersAndTextsComeBackInGbk) {
  // Each Chinese character counts as one although it takes two bytes in GBK, so "12" starts at 2
  // and "3" at 5; byte offsets would be 4 and 8.
  EXPECT_EQ(execute("(\\d+)", "价格12量3"_gbk),
            (std::vector<Found>{{"12", 2, {"12"}}, {"3", 5, {"3"}}}));
  EXPECT_EQ(execute("格(.)"_gbk, "价格12"_gbk), (std::vector<Found>{{"格1"_gbk, 1, {"1"}}}));
}

TEST_F(RegExp, GroupsThatTookNoPartAreEmpty) {
  EXPECT_EQ(execute("(a)|(b)", "b"), (std::vector<Found>{{"b", 0, {std::nullopt, "b"}}}));
  ObjectRef matches = call_object(make("(a)|(b)"), "Execute", {std::string("b")});
  ObjectRef groups = get_object(get_object(matches, "Item", {0}), "SubMatches");
  // A group that took no part reads as the empty variant (std::monostate), not as an empty string.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(get_variant(groups, "Item", {0})));
  // With a single match, index 1 is just past the end; it and a negative index give an empty
  // object.
  EXPECT_TRUE(is_empty(get_object(matches, "Item", {1})));
  EXPECT_TRUE(is_empty(get_object(matches, "Item", {-1})));
}

// Objects still held keep their own match while later matches are read, also from a collection
// that has gone, and each collection keeps its own subject.
TEST_F(RegExp, MatchObjectsThatAreHeldKeepTheirMatch) {
  // The match and the groups are taken from different items of the first collection. Other items
  // are then read, the collection is released and another search runs before the held objects are
  // checked, so state shared between any of these would show in the values.
  ObjectRef first = call_object(make("k(.)"), "Execute", {std::string("k1 k2 k3")});
  ObjectRef second = call_object(make("k(.)"), "Execute", {std::string("k7 k8")});
  ObjectRef held = get_object(first, "Item", {0});
  ObjectRef held_groups = get_object(get_object(first, "Item", {1}), "SubMatches");
  EXPECT_EQ(get_text(get_object(first, "Item", {2}), "Value"), "k3");
  EXPECT_EQ(get_text(get_object(get_object(first, "Item", {0}), "SubMatches"), "Item", {0}), "1");
  release(first);
  EXPECT_EQ(get_text(get_object(second, "Item", {1}), "Value"), "k8");
  ObjectRef third = call_object(make("k(.)"), "Execute", {std::string("k9")});
  EXPECT_EQ(get_text(held, "Value"), "k1");
  EXPECT_EQ(get_number(held, "FirstIndex"), 0);
  // These groups came from item 1, "k2", and so must still read "2" after the release.
  EXPECT_EQ(get_text(held_groups, "Item", {0}), "2");
  EXPECT_EQ(get_text(get_object(second, "Item", {0}), "Value"), "k7");
  EXPECT_EQ(get_text(get_object(third, "Item", {0}), "Value"), "k9");
}

TEST_F(RegExp, CharactersAfterALongAsciiRunAreCountedAsCharacters) {
  // The lengths lie just below, at and just above 16 and 1024, with one far beyond. The
  // double-byte character counts as one, so after a run of 15 the "x" is at 16.
  for (std::size_t run : {15u, 16u, 17u, 1023u, 1024u, 1025u, 3000u}) {
    std::string text = std::string(run, 'a') + "中x"_gbk;
    EXPECT_EQ(execute("(x)", text),
              (std::vector<Found>{{"x", static_cast<int32_t>(run) + 1, {"x"}}}))
        << run;
  }
}

// Searches one after another each read their own subject, also one of the same length as the last.
TEST_F(RegExp, EachSubjectIsSearchedAsItStandsAfterAnotherOfTheSameLength) {
  // 200 letters put "k1" at 200; its two characters and the 100 that follow put "k2" at 302, and
  // the text is 304 bytes long. Each variant below keeps that byte length, so a search that told
  // subjects apart by length alone would return old matches.
  const std::string base = std::string(200, 'a') + "k1" + std::string(100, 'b') + "k2";
  std::string late_change = base;
  late_change[late_change.size() - 1] = '3';
  std::string early_change = base;
  // The new "k" at 3 takes the "a" behind it, which adds the match "ka" in front of the two
  // others.
  early_change[3] = 'k';
  std::string double_byte = base;
  // Two bytes give way to one double-byte character: the byte length stays the same, but the text
  // is one character shorter and later indices drop by one, from 200 to 199.
  double_byte.replace(0, 2, "中"_gbk);
  using Matches = std::vector<Found>;
  EXPECT_EQ(execute("k(.)", base), (Matches{{"k1", 200, {"1"}}, {"k2", 302, {"2"}}}));
  EXPECT_EQ(execute("k(.)", base), (Matches{{"k1", 200, {"1"}}, {"k2", 302, {"2"}}}));
  EXPECT_EQ(execute("k(.)", late_change), (Matches{{"k1", 200, {"1"}}, {"k3", 302, {"3"}}}));
  EXPECT_EQ(execute("k(.)", early_change),
            (Matches{{"ka", 3, {"a"}}, {"k1", 200, {"1"}}, {"k2", 302, {"2"}}}));
  EXPECT_EQ(execute("k(.)", double_byte), (Matches{{"k1", 199, {"1"}}, {"k2", 301, {"2"}}}));
  // The first subject comes again after the variants, so nothing of theirs may remain.
  EXPECT_EQ(execute("k(.)", base), (Matches{{"k1", 200, {"1"}}, {"k2", 302, {"2"}}}));
}

// An open group, a trailing backslash, an open class and a repeat of nothing: Execute returns an
// empty object, and the call of Replace itself fails.
TEST_F(RegExp, ARefusedPatternGivesNoMatchCollection) {
  for (const char* pattern : {"(", "a\\", "[x", "*"}) {
    ObjectRef regexp = make(pattern);
    EXPECT_TRUE(is_empty(call_object(regexp, "Execute", {std::string("a")}))) << pattern;
    EXPECT_FALSE(call(regexp, "Replace", {std::string("a"), std::string("b")})) << pattern;
  }
}

// Finding nothing differs from a refused pattern: there is a collection, and its Count is 0.
TEST_F(RegExp, APatternWithoutMatchGivesAnEmptyCollection) {
  ObjectRef matches = call_object(make("x"), "Execute", {std::string("abc")});
  EXPECT_FALSE(is_empty(matches));
  EXPECT_EQ(get_number(matches, "Count"), 0);
}

TEST_F(RegExp, PropertiesReadBackAsWritten) {
  ObjectRef regexp = make("a(b)", {.ignore_case = true, .multiline = false, .global = true});
  EXPECT_EQ(get_text(regexp, "Pattern"), "a(b)");
  // Read as text, true is "-1" and false is "0", as in VBScript; the variant itself holds a bool.
  EXPECT_EQ(get_text(regexp, "IgnoreCase"), "-1");
  EXPECT_EQ(get_text(regexp, "Multiline"), "0");
  EXPECT_EQ(std::get<bool>(get_variant(regexp, "Global")), true);
  EXPECT_EQ(get_text(create_object("VBScript.RegExp"), "Pattern"), "");
}

TEST_F(RegExp, ReplaceFollowsTheScriptEnginesRules) {
  struct Case {
    const char* pattern;
    const char* with;
    const char* expected;
  };
  // All run on "abcdabcd". "$`" and "$'" take the text around the match from the original subject,
  // so the second match sees "abcda" in front of it. A number without a group stays as written, as
  // "$2" does here, while "$10" with one group is "$1" followed by "0". In the last case the first
  // alternative fails for want of an "x", so its groups are empty and only the third holds "c".
  const Case cases[] = {
      {"b(c)", "[$1]", "a[c]da[c]d"},
      {"b(c)", "[$&]", "a[bc]da[bc]d"},
      {"b(c)", "[$`]", "a[a]da[abcda]d"},
      {"b(c)", "[$']", "a[dabcd]da[d]d"},
      {"b(c)", "$$1", "a$1da$1d"},
      {"b(c)", "$2$0$", "a$2$0$da$2$0$d"},
      {"b(c)", "$10", "ac0dac0d"},
      {"b(c)", "$01", "acdacd"},
      {"(b)(c)?x|b(c)", "<$1$2$3>", "a<c>da<c>d"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(replace(c.pattern, "abcdabcd", c.with), c.expected) << c.pattern << " " << c.with;
  }
  // With eleven groups the two-digit numbers are groups of their own: "$11" is "k" and "$10" is
  // "j".
  EXPECT_EQ(replace("(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)", "abcdefghijk", "$11$10$1"), "kja");
  EXPECT_EQ(replace("b", "abcb", "x", {.global = false}), "axcb");
  // The empty pattern matches at 0, 1 and 2, so the replacement also goes in front of and behind
  // the text.
  EXPECT_EQ(replace("", "ab", "-"), "-a-b-");
  EXPECT_EQ(replace("格"_gbk, "价格价格"_gbk, "$&!"), "价格!价格!"_gbk);
}

// The script engines' dialect: what each accepted pattern means, shown by how often it matches.
TEST_F(RegExp, PatternsMeanWhatTheScriptEnginesMakeOfThem) {
  struct Case {
    const char* pattern;
    // A std::string, because one subject contains a NUL, at which a C string would end.
    std::string text;
    std::size_t matches;
    bool multiline = false;
  };
  // How digits read depends on the groups: "\12" after one group is "\1" and then "2", "\11" after
  // eleven groups is the eleventh, and without groups it is the tab, octal 11. "\400" stops at
  // "\40", the space, and leaves a "0". "[[:alpha:]]" is a class that ends at the first "]",
  // followed by a literal "]", so it needs "a]" to match.
  const Case cases[] = {
      // Escapes the engines do not know are the character itself.
      {"a\\y", "ay", 1},
      {"\\A\\z\\h\\e\\Q\\E\\K\\G\\R\\X\\N\\o\\a\\p\\g1\\k<n>", "AzheQEKGRXNoapg1k<n>", 1},
      {"\\a", "\a", 0},
      {"\\/\\-\\#", "/-#", 1},
      // "\v" is the vertical tab alone; "\s" the ASCII spaces.
      {"\\v", "\v\n\r\f", 1},
      {"[\\v]", "\v\n", 1},
      {"\\s", " \t\n\r\f\v", 6},
      {"\\w\\d",
       "a1_9\xb0\xa1"
       "1",
       2},
      // Codes: two hex digits, four hex digits, control letters; too few digits are letters.
      {"\\x41\\u0042\\x0a", "AB\n", 1},
      {"\\x4\\u004", "x4u004", 1},
      {"\\x{2}", "xx", 1},
      {"\\cJ\\ci", "\n\t", 1},
      {"\\c1", "\\c1", 1},
      {"[\\c1]", "\x11", 1},
      // Back references to groups opened before them, else octal codes.
      {"(a)\\1", "aa", 1},
      {"\\1(a)",
       "\x01"
       "a",
       1},
      {"(a)\\12", "aa2", 1},
      {"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)\\11", "abcdefghijkk", 1},
      {"\\11\\0011",
       std::string("\t\x01"
                   "1"),
       1},
      {"\\400\\0", std::string(" 0\0", 3), 1},
      {"\\8\\9", "89", 1},
      {"(a)|b\\1", "b", 1},
      // A brace that opens no repeat, and a lone "]" or "}", stand for themselves.
      {"a{", "a{", 1},
      {"a{,2}", "a{,2}", 1},
      {"a{x}b}", "a{x}b}", 1},
      {"a]", "a]", 1},
      {"a{2}", "aa", 1},
      {"a{1,2}?", "aaa", 3},
      {"a+?", "aaa", 3},
      // Classes: "\b" is the backspace there; "[" and "-" beside a class escape are members.
      {"[\\b]", "\bb", 1},
      {"[\\B]", "B", 1},
      {"[[:alpha:]]", "a]", 1},
      {"[[:alpha:]]", "a", 0},
      {"[\\d-z]", "-z5y", 3},
      {"[a-]", "-", 1},
      {"[^a-c\\]]", "abc]d", 1},
      {"[]", "a", 0},
      {"[^]", "\n", 1},
      // Groups the engines have.
      {"(?:a)(?=b)(?!c)b", "ab", 1},
      {"()|a", "a", 2},
      // Anchors: "^" matches behind a line feed that ends the text too.
      {"^", "a\n", 2, true},
      {"^", "a\n", 1},
      {"a$", "a\na", 2, true},
  };
  // Only the number of matches is compared, so a new row needs a subject on which a wrong reading
  // would give another count.
  for (const Case& c : cases) {
    EXPECT_EQ(execute(c.pattern, c.text, {.multiline = c.multiline}).size(), c.matches)
        << c.pattern;
  }
}

// Syntax that PCRE2 reads and the script engines refuse gives no match collection, as "(" does.
TEST_F(RegExp, PatternsTheScriptEnginesRefuseAreRefused) {
  const char* const refused[] = {
      "a++",    "a*+",       "a?+",      "a{2}+",   "a**",     "a{1}{2}", "a+?+",
      "(?>a)",  "(?<n>a)",   "(?P<n>a)", "(?'n'a)", "(?<=a)b", "(?<!a)b", "(?i)a",
      "(?i:a)", "(?(1)a|b)", "(?R)",     "(?1)",    "(?|a)",   "(?#c)",   "(*UTF)a",
      "^*",     "$+",        "\\b+",     "{2}",     "a|*",     "(*)",     "(?=*)",
      "[z-a]",  "a{2,1}",    ")",        "a\\",     "[\\",
  };
  // The subject does not matter: an accepted pattern that finds nothing would still give a
  // collection, so an empty object can only mean refusal.
  for (const char* pattern : refused) {
    EXPECT_TRUE(is_empty(call_object(make(pattern), "Execute", {std::string("a")}))) << pattern;
  }
}

TEST_F(RegExp, LongRepliesAreSearchedToTheEnd) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "price:" + std::to_string(i) + ",min ";
  std::vector<Found> found = execute("price:(.*?),min", text, {.ignore_case = true});
  // An assertion rather than an expectation, since back() below must not be called on an empty
  // vector.
  ASSERT_EQ(found.size(), 20000u);
  EXPECT_EQ(found.back().groups, (std::vector<std::optional<std::string>>{"19999"}));
  std::string line(200000, 'x');
  // The lazy group has to grow over nearly 200000 characters before it meets the "y", and the next
  // pattern repeats its alternation 200000 times; a search that gave up on the way would not
  // return the one match.
  EXPECT_EQ(execute("x(.*?)y", line + "y").size(), 1u);
  EXPECT_EQ(execute("(?:x|z)*y", line + "y").size(), 1u);
}

}  // namespace
}  // namespace platform::com
