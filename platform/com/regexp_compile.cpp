// Compiling a RegExp's pattern: the dialect translated, PCRE2 and its JIT, and the cache.
#include "platform/com/regexp_compile.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/charset/gbk.h"

namespace platform::com {
namespace {

struct CompileContextFree {
  void operator()(pcre2_compile_context* context) const { pcre2_compile_context_free(context); }
};
using CompileContext = std::unique_ptr<pcre2_compile_context, CompileContextFree>;

// The patterns that the thread compiled last, the most recent at the back: every extraction
// makes a fresh object with one of a few patterns, and compiling a pattern to machine code
// costs more than searching a short reply with it. Refused patterns are not kept. The eight
// searches of the trades and order-book parse take 10 us with it and 77 us without at the
// sample replies' sizes, 9.1 ms either way at 1 MiB (bench/regexp_bench.cpp, medians).
struct CompiledPattern {
  std::string pattern;
  uint32_t options;
  SharedCode compiled;
};
constexpr std::size_t kPatternsKept = 16;
thread_local bool patterns_gone = false;
struct Patterns {
  ~Patterns() { patterns_gone = true; }
  std::vector<CompiledPattern> kept;
};
thread_local Patterns patterns;

}  // namespace

SharedCode compile_translation(const Translation& translation, uint32_t options, Engine engine) {
  CompileContext context(pcre2_compile_context_create(nullptr));
  if (!context) return nullptr;
  // Only a line feed ends a line: "." matches a carriage return, as in the script engines.
  pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF);
  if (engine == Engine::kInterpreter) options |= PCRE2_NO_START_OPTIMIZE;
  int error = 0;
  PCRE2_SIZE error_offset = 0;
  auto compiled = std::make_shared<Compiled>();
  const std::u16string& units = translation.pattern;
  compiled->code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(units.data()), units.size(),
                                     options, &error, &error_offset, context.get()));
  if (!compiled->code) return nullptr;
  // Without JIT support the interpreter does the same matching.
  compiled->jit =
      engine == Engine::kJit && pcre2_jit_compile(compiled->code.get(), PCRE2_JIT_COMPLETE) == 0;
  compiled->groups = translation.groups;
  compiled->checks_passes = translation.checks_passes;
  return compiled;
}

SharedCode compile_pattern(const std::string& pattern, uint32_t options) {
  std::optional<Translation> translation =
      translate_pattern(charset::utf16_from_gbk(pattern), (options & PCRE2_MULTILINE) != 0);
  if (!translation) return nullptr;
  Engine engine = translation->needs_interpreter ? Engine::kInterpreter : Engine::kJit;
  return compile_translation(*translation, options, engine);
}

SharedCode cached_pattern(const std::string& pattern, uint32_t options) {
  if (patterns_gone) return compile_pattern(pattern, options);
  std::vector<CompiledPattern>& kept = patterns.kept;
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (it->options == options && it->pattern == pattern) {
      std::rotate(it, it + 1, kept.end());
      return kept.back().compiled;
    }
  }
  SharedCode compiled = compile_pattern(pattern, options);
  if (!compiled) return nullptr;
  if (kept.size() == kPatternsKept) kept.erase(kept.begin());
  kept.push_back({pattern, options, compiled});
  return compiled;
}

}  // namespace platform::com
