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

struct MatchContextFree {
  void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};
using MatchContext = std::unique_ptr<pcre2_match_context, MatchContextFree>;

std::size_t next_character(const std::u16string& subject, std::size_t at) {
  bool pair = at + 1 < subject.size() && (subject[at] & 0xFC00) == 0xD800 &&
              (subject[at + 1] & 0xFC00) == 0xDC00;
  return at + (pair ? 2 : 1);
}

// The callout behind each pass of a checked repeat, "{k}": group k holds the pass. The engines
// fail a pass that matched nothing once the repeat has its minimum, and go back into it for another
// way; PCRE2 ends the repeat there instead. Only passes beyond the minimum are checked: a repeat
// with a minimum writes those passes apart, before a copy of the group for the further ones.
int check_pass(pcre2_callout_block* block, void*) {
  PCRE2_SIZE group = 0;
  for (PCRE2_SIZE k = 0; k < block->callout_string_length; ++k) {
    group = group * 10 + (block->callout_string[k] - u'0');
  }
  const PCRE2_SIZE* vector = block->offset_vector;
  return vector[2 * group + 1] == vector[2 * group] ? 1 : 0;
}

// The copy of an author's group that took part last: the copies follow one another, so it is the
// last one set; the first when none is.
uint32_t latest_copy(const std::vector<uint32_t>& copies, const PCRE2_SIZE* vector) {
  for (std::size_t k = copies.size() - 1; k > 0; --k) {
    if (vector[2 * copies[k]] != PCRE2_UNSET) return copies[k];
  }
  return copies.front();
}

// The JIT's small stack runs out on long repeats of groups; the interpreter keeps its
// backtracking on the heap and still finds the match.
int match(const Compiled& compiled, const std::u16string& subject, PCRE2_SIZE start, uint32_t flags,
          pcre2_match_data* data, pcre2_match_context* context) {
  auto units = reinterpret_cast<PCRE2_SPTR>(subject.data());
  // The JIT's own entry skips the checks of arguments that pcre2_match makes on every call.
  const pcre2_code* code = compiled.code.get();
  int rc = compiled.jit ? pcre2_jit_match(code, units, subject.size(), start, flags, data, context)
                        : pcre2_match(code, units, subject.size(), start, flags, data, context);
  if (rc != PCRE2_ERROR_JIT_STACKLIMIT) return rc;
  return pcre2_match(code, units, subject.size(), start, flags | PCRE2_NO_JIT, data, context);
}

}  // namespace

// The leftmost match first, each further attempt from the end of the previous match, or one
// character further on after an empty match.
bool find_matches(const Compiled& compiled, bool global, Found& found) {
  MatchData data(pcre2_match_data_create_from_pattern(compiled.code.get(), nullptr));
  if (!data) return false;
  MatchContext context;
  if (compiled.checks_passes) {
    context.reset(pcre2_match_context_create(nullptr));
    if (!context) return false;
    pcre2_set_callout(context.get(), check_pass, nullptr);
  }
  const std::u16string& subject = found.subject;
  found.spans = 1 + compiled.groups.size();
  const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data.get());
  PCRE2_SIZE start = 0;
  // The subject comes from our own conversion, which gives well-formed UTF-16 only, and every
  // attempt starts at a character boundary: PCRE2 need not check it again.
  const uint32_t flags = PCRE2_NO_UTF_CHECK;
  while (start <= subject.size()) {
    int rc = match(compiled, subject, start, flags, data.get(), context.get());
    if (rc == PCRE2_ERROR_NOMATCH) break;
    if (rc < 0) return false;
    // One by one: a call to copy the few offsets of a match costs more than the copy.
    found.offsets.push_back(vector[0]);
    found.offsets.push_back(vector[1]);
    for (std::size_t g = 0; g < compiled.groups.size(); ++g) {
      uint32_t group = latest_copy(compiled.groups[g], vector);
      found.offsets.push_back(vector[2 * group]);
      found.offsets.push_back(vector[2 * group + 1]);
    }
    ++found.count;
    if (!global) break;
    PCRE2_SIZE begin = vector[0];
    PCRE2_SIZE end = vector[1];
    start = end > begin ? end : next_character(subject, begin);
  }
  return true;
}

}  // namespace platform::com
