// Cutting texts by markers and delimiters, and series of find-and-replace pairs.
#pragma once

#include <cstdint>
#include <optional>

#include "text/text.h"

namespace monitor {

// The text between the first `left_marker` at or after `start` and the next `right_marker` behind
// it; empty when either is missing. The token "#引号" in a marker stands for a double quote, and a
// marker that held it is rewritten in the caller's variable.
Text text_between(const Text& text, Text& left_marker, Text& right_marker, int32_t start = 0,
                  bool case_sensitive = false);

// The text in front of the first `delimiter` at or after `start`; empty when it is missing.
Text text_before(const Text& text, const Text& delimiter, int32_t start = 0,
                 bool ignore_case = false);

// Applies the five pairs one after the other, each to every occurrence (or the first `count`)
// that begins at or after `start`.
Text replace_series(const Text& text, std::optional<int32_t> count, int32_t start,
                    bool case_sensitive, const Text& find1, const Text& replacement1,
                    const Text& find2 = {}, const Text& replacement2 = {}, const Text& find3 = {},
                    const Text& replacement3 = {}, const Text& find4 = {},
                    const Text& replacement4 = {}, const Text& find5 = {},
                    const Text& replacement5 = {});

}  // namespace monitor
