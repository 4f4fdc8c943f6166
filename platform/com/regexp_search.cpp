// Searching a subject with PCRE2: the JIT first, the interpreter where the JIT's stack runs out.
#include "platform/com/regexp_search.h"

#include <memory>
#include <string>

namespace platform::com {
namespace {

struct MatchDataFree {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataFree>;

std::size_t next_character(const std::u16string& subject, std::size_t at) {
  bool pair = at + 1 < subject.size() && (subject[at] & 0xFC00) == 0xD800 &&
              (subject[at + 1] & 0xFC00) == 0xDC00;
  return at + (pair ? 2 : 1);
}

// The JIT's small stack runs out on long repeats of groups; the interpreter keeps its
// backtracking on the heap and still finds the match.
int match(const Compiled& compiled, const std::u16string& subject, PCRE2_SIZE start, uint32_t flags,
          pcre2_match_data* data) {
  auto units = reinterpret_cast<PCRE2_SPTR>(subject.data());
  // The JIT's own entry skips the checks of arguments that pcre2_match makes on every call.
  const pcre2_code* code = compiled.code.get();
  int rc = compiled.jit ? pcre2_jit_match(code, units, subject.size(), start, flags, data, nullptr)
                        : pcre2_match(code, units, subject.size(), start, flags, data, nullptr);
  if (rc != PCRE2_ERROR_JIT_STACKLIMIT) return rc;
  return pcre2_match(code, units, subject.size(), start, flags | PCRE2_NO_JIT, data, nullptr);
}

}  // namespace

// The leftmost match first, each further attempt from the end of the previous match, or one
// character further on after an empty match.
bool find_matches(const Compiled& compiled, bool global, Found& found) {
  MatchData data(pcre2_match_data_create_from_pattern(compiled.code.get(), nullptr));
  if (!data) return false;
  const std::u16string& subject = found.subject;
  found.spans = pcre2_get_ovector_count(data.get());
  const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data.get());
  PCRE2_SIZE start = 0;
  // The subject comes from our own conversion, which gives well-formed UTF-16 only, and every
  // attempt starts at a character boundary: PCRE2 need not check it again.
  const uint32_t flags = PCRE2_NO_UTF_CHECK;
  while (start <= subject.size()) {
    int rc = match(compiled, subject, start, flags, data.get());
    if (rc == PCRE2_ERROR_NOMATCH) break;
    if (rc < 0) return false;
    // One by one: a call to copy the few offsets of a match costs more than the copy.
    for (std::size_t i = 0; i < 2 * found.spans; ++i) found.offsets.push_back(vector[i]);
    ++found.count;
    if (!global) break;
    PCRE2_SIZE begin = vector[0];
    PCRE2_SIZE end = vector[1];
    start = end > begin ? end : next_character(subject, begin);
  }
  return true;
}

}  // namespace platform::com
