// Patterns of a RegExp compiled by PCRE2, and the thread's cache of the last ones.
#pragma once

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <cstdint>
#include <memory>
#include <string>

namespace platform::com {

struct CodeFree {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};

// A compiled pattern, with its machine code when the JIT took it; only read once made.
struct Compiled {
  std::unique_ptr<pcre2_code, CodeFree> code;
  bool jit = false;
};
using SharedCode = std::shared_ptr<const Compiled>;

// The GBK `pattern`, read in the script engines' dialect, compiled with `options`; null when it
// is refused.
SharedCode compile_pattern(const std::string& pattern, uint32_t options);
// The same, from the thread's cache when it compiled that pattern lately.
SharedCode cached_pattern(const std::string& pattern, uint32_t options);

}  // namespace platform::com
