// The configuration that the RegExp picks for a pattern against PCRE2's interpreter without its
// start-up optimisations, which answers right where 10.42's JIT and optimisations do not: random
// patterns of every construct of the engines' dialect on random subjects of a small alphabet.
// REGEXP_DIFFERENTIAL_CASES and REGEXP_DIFFERENTIAL_SEED set a longer run
// (scripts/regexp-differential).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/com/regexp_compile.h"
#include "platform/com/regexp_found.h"
#include "platform/com/regexp_search.h"
#include "support/regexp_pattern_maker.h"

namespace platform::com {
namespace {

// Each round draws a pattern, its options and up to four subjects from one seeded maker. The
// pattern is compiled twice: by compile_pattern, which chooses its own engine, and by
// translate_pattern followed by compile_translation with the interpreter forced. Both codes search
// the same subjects, and the results are compared as Search values. The draws share one stream, so
// adding, dropping or reordering a call on the maker changes the cases that a seed stands for.
uint64_t setting(const char* name, uint64_t fallback) {
  const char* value = std::getenv(name);
  return value ? std::strtoull(value, nullptr, 10) : fallback;
}

// The defaulted equality makes two searches agree only if outcome, match count and the whole
// offset vector are the same.
struct Search {
  bool ok = false;
  std::size_t count = 0;
  std::vector<PCRE2_SIZE> offsets;
  bool operator==(const Search&) const = default;
};

// Found carries the converted subject in and the matches out, so the conversion must come first; a
// new one for each call keeps one engine's results out of the other's.
Search search(const Compiled& compiled, const std::string& subject) {
  Found found;
  convert_subject(subject, found);
  Search result;
  result.ok = find_matches(compiled, true, found);
  result.count = found.count;
  result.offsets = found.offsets;
  return result;
}

std::string shown(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
  return out;
}

TEST(RegExpDifferential, ThePickedConfigurationAgreesWithTheInterpreterWithoutOptimisations) {
  const uint64_t cases = setting("REGEXP_DIFFERENTIAL_CASES", 6000);
  testing_support::PatternMaker maker(setting("REGEXP_DIFFERENTIAL_SEED", 19));
  uint64_t done = 0;
  uint64_t on_jit = 0;
  uint64_t refused = 0;
  int failures = 0;
  while (done < cases && failures < 20) {
    const std::string pattern = maker.pattern();
    uint32_t options = PCRE2_UTF | PCRE2_MATCH_UNSET_BACKREF;
    if (maker.pick(2)) options |= PCRE2_CASELESS;
    // PCRE2 ignores DOLLAR_ENDONLY under MULTILINE, so one or the other is set; without Multiline
    // "$" must not match in front of a final line feed.
    options |= maker.pick(2) ? PCRE2_MULTILINE : PCRE2_DOLLAR_ENDONLY;
    SharedCode picked = compile_pattern(pattern, options);
    std::optional<Translation> translation = translate_pattern(
        std::u16string(pattern.begin(), pattern.end()), (options & PCRE2_MULTILINE) != 0);
    SharedCode reference =
        translation ? compile_translation(*translation, options, Engine::kInterpreter) : nullptr;
    // Both sides must refuse the same patterns. The assertion ends the test on a disagreement, so
    // the check of picked below covers reference too.
    ASSERT_EQ(picked == nullptr, reference == nullptr) << pattern;
    if (!picked) {
      ++refused;
      continue;
    }
    // A refused pattern adds nothing to done. The limit is checked here as well, so 6 cases mean
    // four subjects of one pattern and two of the next.
    for (int k = 0; k < 4 && done < cases; ++k, ++done) {
      const std::string subject = maker.subject();
      on_jit += picked->jit;
      if (search(*picked, subject) != search(*reference, subject)) {
        ADD_FAILURE() << "/" << shown(pattern) << "/ on \"" << shown(subject) << "\", options "
                      << std::hex << options << std::dec;
        // The limit of 20 is checked between patterns only, so a run can end with up to 23
        // failures: 19 before a pattern and four from it.
        ++failures;
      }
    }
  }
  std::printf("%llu cases, %llu on the JIT, %llu patterns refused\n",
              static_cast<unsigned long long>(done), static_cast<unsigned long long>(on_jit),
              static_cast<unsigned long long>(refused));
}

}  // namespace
}  // namespace platform::com
