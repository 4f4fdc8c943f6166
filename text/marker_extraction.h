// Every value between two markers, found with one case-ignoring regular-expression search.
#pragma once

#include <cstdint>

#include "text/text.h"

namespace monitor {

// Empties `values`, then appends the text between each left marker and the first right marker
// behind it on the same line, in text order; returns the number of entries. A `max_length` other
// than 0 skips values longer than that many bytes, and then `add_left_marker` wins over
// `add_right_marker`.
int32_t extract_all_between(const Text& text, const Text& left_marker, const Text& right_marker,
                            TextList& values, int32_t max_length = 0, const Text& prefix = {},
                            const Text& suffix = {}, bool add_left_marker = false,
                            bool add_right_marker = false);

// `text` with a backslash in front of each of ? * + [ ] ( ) { }.
Text escape_regex_chars(const Text& text);

}  // namespace monitor
