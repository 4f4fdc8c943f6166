// Writes random cases of the RegExp with the object's answers, one JSON object a line, for
// scripts/regexp-oracle to compare with an ECMAScript engine: regexp_cases SEED COUNT.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/com/com.h"
#include "support/regexp_fixture.h"
#include "support/regexp_pattern_maker.h"

namespace {

using testing_support::RegExpMatches;

// Each case is drawn from one seeded maker, run through regexp_matches and printed as a line of
// its own on standard output. The two json overloads build the nested text: one quotes strings,
// the other turns a match list into arrays of value, index and groups. The maker is drawn from in
// a fixed order, pattern, subject, ignoreCase, multiline, and changing that order changes the
// cases a seed gives.
std::string json(const std::string& text) {
  std::string out = "\"";
  // Taken as unsigned, since with a signed char the bytes from 0x80 up would be negative and pass
  // for control codes below.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", c);
      out += code;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// One match "b" at 0 whose first group took no part gives [["b",0,[null,"b"]]]; null keeps such a
// group apart from one that matched the empty text.
std::string json(const RegExpMatches& matches) {
  std::string out = "[";
  for (const auto& match : matches) {
    if (out.size() > 1) out += ",";
    out += "[" + json(match.value) + "," + std::to_string(match.first_index) + ",[";
    for (std::size_t g = 0; g < match.groups.size(); ++g) {
      if (g > 0) out += ",";
      out += match.groups[g] ? json(*match.groups[g]) : "null";
    }
    out += "]]";
  }
  return out + "]";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: regexp_cases SEED COUNT\n");
    return 2;
  }
  testing_support::PatternMaker maker(std::strtoull(argv[1], nullptr, 10));
  const unsigned long long count = std::strtoull(argv[2], nullptr, 10);
  platform::com::CoInitialize(nullptr);
  for (unsigned long long n = 0; n < count; ++n) {
    const std::string pattern = maker.pattern();
    const std::string subject = maker.subject();
    // Braced initializers are evaluated from left to right, so ignore_case always takes the
    // earlier draw.
    testing_support::RegExpSettings settings{.ignore_case = maker.pick(2) == 1,
                                             .multiline = maker.pick(2) == 1};
    auto matches = testing_support::regexp_matches(pattern, subject, settings);
    // "found" is null when regexp_matches gives no result, and [] when it gives an empty list. The
    // temporary strings behind c_str() live until the call ends.
    std::printf("{\"pattern\":%s,\"subject\":%s,\"ignoreCase\":%s,\"multiline\":%s,\"found\":%s}\n",
                json(pattern).c_str(), json(subject).c_str(),
                settings.ignore_case ? "true" : "false", settings.multiline ? "true" : "false",
                matches ? json(*matches).c_str() : "null");
  }
  platform::com::CoUninitialize();
  return 0;
}
