// Every value between two markers, found with one case-ignoring regular-expression search.
#include "text/marker_extraction.h"

#include <optional>
#include <utility>

#include "platform/corelib/text_ops.h"
#include "text/regex_matcher.h"
#include "text/text_helpers.h"

namespace monitor {
namespace corelib = platform::corelib;

// Collects the texts between two markers by building one pattern from the escaped markers with a
// lazy group between them, so each value ends at the nearest right marker. The list is emptied
// first, and the number of values kept is returned, which may be below the number of matches.
int32_t extract_all_between(const Text& text, const Text& left_marker, const Text& right_marker,
                            TextList& values, int32_t max_length, const Text& prefix,
                            const Text& suffix, bool add_left_marker, bool add_right_marker) {
  RegexMatcher matcher;
  values.clear();
  Text pattern = escape_regex_chars(left_marker) + "(.*?)" + escape_regex_chars(right_marker);
  matcher.search(pattern, text);
  int32_t count = matcher.match_count();
  values.reserve(static_cast<std::size_t>(count));
  for (int32_t i = 1; i <= count; ++i) {
    Text value = matcher.submatch_text(i, 1);
    // The limit applies to the bare value, before anything is added; longer values are dropped,
    // not shortened, and 0 means no limit.
    if (max_length != 0 && corelib::length(value) > max_length) continue;
    if (!prefix.empty()) value.insert(0, prefix);
    if (!suffix.empty()) value.append(suffix);
    if (add_left_marker) value.insert(0, left_marker);
    // With a length limit the left marker wins over the right one.
    if (add_right_marker && (max_length == 0 || !add_left_marker)) value.append(right_marker);
    values.push_back(std::move(value));
  }
  return static_cast<int32_t>(values.size());
}

// Puts a backslash before the listed characters, so "a(1)?" becomes "a\(1\)\?".
Text escape_regex_chars(const Text& text) {
  Text escaped = replace_series(text, std::nullopt, 0, false, "?", "\\?", "*", "\\*", "+", "\\+",
                                "[", "\\[", "]", "\\]");
  return replace_series(escaped, std::nullopt, 0, false, "(", "\\(", ")", "\\)", "{", "\\{", "}",
                        "\\}");
}

}  // namespace monitor
