// A fixture for tests of "VBScript.RegExp": every match of a pattern read back through the
// objects that Execute hands out, and Replace.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/com/com.h"
#include "support/apartment_check.h"

namespace testing_support {

// A match: its text, its FirstIndex and each group's text, nothing for a group that took no part.
struct RegExpMatch {
  std::string value;
  int32_t first_index;
  std::vector<std::optional<std::string>> groups;
  bool operator==(const RegExpMatch&) const = default;
};
using RegExpMatches = std::vector<RegExpMatch>;

void PrintTo(const RegExpMatch& match, std::ostream* os);

struct RegExpSettings {
  bool ignore_case = false;
  bool multiline = false;
  bool global = true;
};

// Every match of `pattern` in `text`, read through the objects that Execute hands out; nothing
// when the pattern is refused. The thread's COM must be initialised.
std::optional<RegExpMatches> regexp_matches(const std::string& pattern, const std::string& text,
                                            RegExpSettings settings = {});

class RegExpTest : public ApartmentTest {
 public:
  static platform::com::ObjectRef make(const std::string& pattern, RegExpSettings settings = {});
  static RegExpMatches execute(const std::string& pattern, const std::string& text,
                               RegExpSettings settings = {});
  static std::string replace(const std::string& pattern, const std::string& text,
                             const std::string& with, RegExpSettings settings = {});

 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace testing_support
