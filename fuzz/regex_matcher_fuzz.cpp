// Feeds arbitrary patterns, texts and settings to RegexMatcher and reads back every answer.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "platform/corelib/text_ops.h"
#include "text/regex_matcher.h"

namespace {

using monitor::Text;

Text consume_text(FuzzedDataProvider& input) {
  return platform::corelib::bytes_as_text(input.ConsumeRandomLengthString());
}

// A found position, when there is one, is where that very text stands in the searched text.
void check_position(const Text& searched, const Text& found, int32_t position) {
  FUZZ_CHECK(position >= -2);
  if (position < 0) return;
  FUZZ_CHECK(static_cast<std::size_t>(position) + found.size() <= searched.size());
  FUZZ_CHECK(searched.compare(position, found.size(), found) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const bool case_sensitive = input.ConsumeBool();
  const bool multiline = input.ConsumeBool();
  const bool global = input.ConsumeBool();
  const Text pattern = consume_text(input);
  const Text replacement = consume_text(input);
  const Text text = consume_text(input);

  monitor::RegexMatcher matcher;
  FUZZ_CHECK(matcher.get_pattern().empty());
  FUZZ_CHECK(matcher.match_count() == 0);
  const bool executed = matcher.search(pattern, text, case_sensitive, multiline, global);
  const int32_t count = matcher.match_count();
  FUZZ_CHECK(count >= 0);
  FUZZ_CHECK(executed || count == 0);
  FUZZ_CHECK(global || count <= 1);
  // Matches never overlap and an empty one moves on a character: at most one per byte, plus one.
  FUZZ_CHECK(static_cast<std::size_t>(count) <= text.size() + 1);
  matcher.do_nothing();
  matcher.get_pattern();
  matcher.replace_all(replacement);
  if (count == 0) return 0;

  const int32_t groups = matcher.submatch_count();
  FUZZ_CHECK(groups >= 0);
  const monitor::RegexMatcher copy(matcher);
  FUZZ_CHECK(copy.match_count() == count);
  for (int32_t i = 1; i <= std::min(count, 8); ++i) {
    int32_t position = 0;
    const Text match = matcher.match_text(i, &position);
    check_position(text, match, position);
    for (int32_t g = 1; g <= std::min(groups, 4); ++g) {
      const Text group = copy.submatch_text(i, g, &position);
      check_position(text, group, position);
    }
  }
  return 0;
}
