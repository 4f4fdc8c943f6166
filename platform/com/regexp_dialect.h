// The script engines' regular-expression dialect, rewritten as the PCRE2 pattern meaning the same.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::com {

struct Translation {
  // For PCRE2 in UTF mode, without PCRE2_ALT_BSUX or PCRE2_EXTENDED.
  std::u16string pattern;
  // PCRE2's numbers of each group the author wrote, in order: one, or one for each copy, in the
  // pattern's order, where the translation writes the group more than once. The translation adds
  // groups of its own, which no match shows.
  std::vector<std::vector<uint32_t>> groups;
  // Whether the pattern holds the callouts that fail a pass of a repeat that matched nothing.
  bool checks_passes = false;
  // Whether it has a construct that PCRE2 10.42's JIT or start-up optimisation can answer
  // wrongly on: a branch that is empty, a backreference, a look-ahead, a checked repeat.
  bool needs_interpreter = false;
};

// What `pattern` means in the script engines' RegExp, with "^" and "$" at every line end when
// `multiline`; nothing when the engines refuse `pattern`.
std::optional<Translation> translate_pattern(std::u16string_view pattern, bool multiline);

}  // namespace platform::com
