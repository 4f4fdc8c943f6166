// Patterns of a RegExp compiled by PCRE2, and the thread's cache of the last ones.
#pragma once

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/regexp_dialect.h"

namespace platform::com {

struct CodeFree {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};

// A compiled pattern, with its machine code when the JIT took it; only read once made.
struct Compiled {
  std::unique_ptr<pcre2_code, CodeFree> code;
  bool jit = false;
  // PCRE2's numbers of each group the author wrote (Translation::groups), and whether passes
  // of repeats are checked.
  std::vector<std::vector<uint32_t>> groups;
  bool checks_passes = false;
};
using SharedCode = std::shared_ptr<const Compiled>;

// The JIT with PCRE2's start-up optimisations, or the interpreter without them, which gives the
// right answer where PCRE2 10.42's JIT and optimisations do not.
enum class Engine { kJit, kInterpreter };

// `translation` compiled with `options` for `engine`; null when PCRE2 refuses it.
SharedCode compile_translation(const Translation& translation, uint32_t options, Engine engine);

// The GBK `pattern`, read in the script engines' dialect, compiled with `options` (of which
// PCRE2_MULTILINE is read by the translation) for the engine that it needs; null when it is
// refused.
SharedCode compile_pattern(const std::string& pattern, uint32_t options);
// The same, from the thread's cache when it compiled that pattern lately.
SharedCode cached_pattern(const std::string& pattern, uint32_t options);

}  // namespace platform::com
