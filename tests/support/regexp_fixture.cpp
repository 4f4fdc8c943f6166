// The RegExp fixture: an apartment for each test, and the objects read back into values.
#include "support/regexp_fixture.h"

#include <variant>

namespace testing_support {

namespace com = platform::com;

// Drives a "VBScript.RegExp" object through the COM layer and turns its answers into plain values
// that tests can compare and print. RegExpTest::make builds the object with its settings,
// regexp_matches runs Execute on it and copies the match collection out, and execute wraps that
// for patterns expected to be accepted. SetUp initialises COM before the test body needs it, and
// TearDown balances that before the base class finishes.
void PrintTo(const RegExpMatch& match, std::ostream* os) {
  *os << "{\"" << match.value << "\" at " << match.first_index << ", groups";
  for (const std::optional<std::string>& group : match.groups) {
    if (group) {
      *os << " \"" << *group << "\"";
    } else {
      *os << " none";
    }
  }
  *os << "}";
}

void RegExpTest::SetUp() {
  ApartmentTest::SetUp();
  com::CoInitialize(nullptr);
}

void RegExpTest::TearDown() {
  com::CoUninitialize();
  ApartmentTest::TearDown();
}

com::ObjectRef RegExpTest::make(const std::string& pattern, RegExpSettings settings) {
  com::ObjectRef regexp = com::create_object("VBScript.RegExp");
  // EXPECT, not ASSERT: the bare return in ASSERT does not compile in a function that returns a
  // value. A refused property is reported and the object is still returned.
  EXPECT_TRUE(com::put(regexp, "IgnoreCase", settings.ignore_case));
  EXPECT_TRUE(com::put(regexp, "Multiline", settings.multiline));
  EXPECT_TRUE(com::put(regexp, "Global", settings.global));
  EXPECT_TRUE(com::put(regexp, "Pattern", pattern));
  return regexp;
}

std::optional<RegExpMatches> regexp_matches(const std::string& pattern, const std::string& text,
                                            RegExpSettings settings) {
  com::ObjectRef matches = com::call_object(RegExpTest::make(pattern, settings), "Execute", {text});
  // An empty object means refusal; a pattern that merely matches nothing gives a collection with
  // Count 0 and so an empty vector.
  if (com::is_empty(matches)) return std::nullopt;
  RegExpMatches found;
  auto count = static_cast<int32_t>(com::get_number(matches, "Count"));
  for (int32_t i = 0; i < count; ++i) {
    com::ObjectRef match = com::get_object(matches, "Item", {i});
    com::ObjectRef groups = com::get_object(match, "SubMatches");
    RegExpMatch one{com::get_text(match, "Value"),
                    static_cast<int32_t>(com::get_number(match, "FirstIndex")),
                    {}};
    auto group_count = static_cast<int32_t>(com::get_number(groups, "Count"));
    for (int32_t g = 0; g < group_count; ++g) {
      com::Variant group = com::get_variant(groups, "Item", {g});
      if (std::holds_alternative<std::monostate>(group)) {
        // The empty slot keeps the positions: groups[g] stays group g + 1 of the pattern.
        one.groups.emplace_back();
      } else {
        one.groups.push_back(com::variant_text(group));
      }
    }
    found.push_back(one);
  }
  return found;
}

RegExpMatches RegExpTest::execute(const std::string& pattern, const std::string& text,
                                  RegExpSettings settings) {
  std::optional<RegExpMatches> found = regexp_matches(pattern, text, settings);
  EXPECT_TRUE(found) << pattern;
  // The failure is already recorded, so the test goes on with no matches.
  return found.value_or(RegExpMatches{});
}

std::string RegExpTest::replace(const std::string& pattern, const std::string& text,
                                const std::string& with, RegExpSettings settings) {
  return com::call_text(make(pattern, settings), "Replace", {text, with});
}

}  // namespace testing_support
