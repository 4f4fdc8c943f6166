// Every value between two markers, found with one case-ignoring regular-expression search.
#include "text/marker_extraction.h"

#include <optional>

#include "platform/corelib/text_ops.h"
#include "text/regex_matcher.h"
#include "text/text_helpers.h"

namespace monitor {
namespace corelib = platform::corelib;

int32_t extract_all_between(const Text& text, const Text& left_marker, const Text& right_marker,
                            TextList& values, int32_t max_length, const Text& prefix,
                            const Text& suffix, bool add_left_marker, bool add_right_marker) {
  RegexMatcher matcher;
  values.clear();
  Text pattern = escape_regex_chars(left_marker) + "(.*?)" + escape_regex_chars(right_marker);
  matcher.search(pattern, text);
  int32_t count = matcher.match_count();
  for (int32_t i = 1; i <= count; ++i) {
    Text value = matcher.submatch_text(i, 1);
    if (max_length != 0) {
      if (corelib::length(value) > max_length) continue;
      value = prefix + value + suffix;
      if (add_left_marker) {
        value = left_marker + value;
      } else if (add_right_marker) {
        value += right_marker;
      }
    } else {
      value = prefix + value + suffix;
      if (add_left_marker) value = left_marker + value;
      if (add_right_marker) value += right_marker;
    }
    values.push_back(value);
  }
  return static_cast<int32_t>(values.size());
}

Text escape_regex_chars(const Text& text) {
  Text escaped = replace_series(text, std::nullopt, 0, false, "?", "\\?", "*", "\\*", "+", "\\+",
                                "[", "\\[", "]", "\\]");
  return replace_series(escaped, std::nullopt, 0, false, "(", "\\(", ")", "\\)", "{", "\\{", "}",
                        "\\}");
}

}  // namespace monitor
