// "VBScript.RegExp" and the match collection, match and sub-match objects it hands out, over
// PCRE2's 16-bit library, so that indexes count UTF-16 characters as the script engines do.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/backends.h"
#include "platform/com/gbk.h"
#include "platform/com/object.h"
#include "platform/com/regexp_dialect.h"

namespace platform::com {
namespace {

struct CodeFree {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataFree {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
struct CompileContextFree {
  void operator()(pcre2_compile_context* context) const { pcre2_compile_context_free(context); }
};
using Code = std::unique_ptr<pcre2_code, CodeFree>;
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataFree>;
using CompileContext = std::unique_ptr<pcre2_compile_context, CompileContextFree>;

// What an index out of range, or not given as one number, comes to.
constexpr std::size_t kNoIndex = SIZE_MAX;

// An index given as another kind of number, rounded as COM turns a variant into an integer.
std::size_t rounded_index(const Variant& arg, std::size_t count) {
  double index = std::nearbyint(variant_number(arg));
  if (!(index >= 0 && index < static_cast<double>(count))) return kNoIndex;
  return static_cast<std::size_t>(index);
}

// The one index argument of an "Item" read. A plain index, not an optional one: this runs for
// every match read, and an optional comes back through memory here.
std::size_t item_index(const Arguments& args, std::size_t count) {
  if (args.size() != 1) return kNoIndex;
  const int32_t* whole = std::get_if<int32_t>(&args[0]);
  if (!whole) return rounded_index(args[0], count);
  if (*whole < 0 || static_cast<std::size_t>(*whole) >= count) return kNoIndex;
  return static_cast<std::size_t>(*whole);
}

// What one "Execute" found: the subject it searched and, for each match, the begin and end of
// the whole match and of each group, in UTF-16 units; a group that took no part holds
// PCRE2_UNSET. The match and sub-match objects read their texts from here when asked, so a
// search makes no object and no text for a match that nobody reads.
struct Found {
  Found();
  Found(const Found&) = delete;
  Found& operator=(const Found&) = delete;
  ~Found();

  std::u16string subject;
  // Whether `subject` is the widening of ASCII bytes, each unit one byte.
  bool ascii_subject = false;
  // Matches.
  std::size_t count = 0;
  // Spans for each match: the whole match, then each group.
  std::size_t spans = 0;
  std::vector<PCRE2_SIZE> offsets;

  std::pair<PCRE2_SIZE, PCRE2_SIZE> span(std::size_t match, std::size_t i) const {
    const PCRE2_SIZE* at = &offsets[2 * (match * spans + i)];
    return {at[0], at[1]};
  }
  // Puts the span's text in GBK into `result`, or the empty value for a group that took no
  // part; the text is made in the result itself.
  void put_text(std::size_t match, std::size_t i, Variant& result) const {
    auto [begin, end] = span(match, i);
    if (begin == PCRE2_UNSET) {
      result = std::monostate{};
    } else {
      gbk_from_utf16(std::u16string_view(subject).substr(begin, end - begin),
                     result.emplace<std::string>());
    }
  }
};

// The storage of the last collection that went, kept for the next "Execute" on the thread:
// replies come one after another, and filling memory already in use spares the fresh pages
// that a reply of some megabytes would take. Several extractions search the same reply, so the
// subject is kept with its content, and a next subject of the same bytes is not converted again.
// A collection released after its thread's storage has gone keeps its memory to itself.
thread_local bool storage_gone = false;
struct Storage {
  ~Storage() { storage_gone = true; }
  std::u16string subject;
  bool ascii_subject = false;
  std::vector<PCRE2_SIZE> offsets;
};
thread_local Storage spare;

Found::Found()
    : subject(std::move(spare.subject)),
      ascii_subject(std::exchange(spare.ascii_subject, false)),
      offsets(std::move(spare.offsets)) {
  offsets.clear();
}

Found::~Found() {
  if (storage_gone) return;
  if (subject.capacity() > spare.subject.capacity()) {
    spare.subject = std::move(subject);
    spare.ascii_subject = ascii_subject;
  }
  if (offsets.capacity() > spare.offsets.capacity()) spare.offsets = std::move(offsets);
}

// Whether `units`, the widening of ASCII bytes, widens `bytes` too: compared in blocks, so that
// the loop becomes vector code.
bool widens(std::u16string_view units, std::string_view bytes) {
  if (units.size() != bytes.size()) return false;
  constexpr std::size_t kBlock = 64;
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  for (; i + kBlock <= size; i += kBlock) {
    char16_t differ = 0;
    for (std::size_t k = 0; k < kBlock; ++k) differ |= units[i + k] ^ in[i + k];
    if (differ) return false;
  }
  for (; i < size; ++i) {
    if (units[i] != in[i]) return false;
  }
  return true;
}

// Puts the UTF-16 form of `bytes` into `found`, unless the subject it took over holds it already.
void convert_subject(std::string_view bytes, Found& found) {
  if (found.ascii_subject && widens(found.subject, bytes)) return;
  found.ascii_subject = utf16_from_gbk(bytes, found.subject);
}

using Shared = std::shared_ptr<const Found>;

// Hands out the object in `slot` again once nobody but the slot holds it, else a new one that
// then takes the slot: reading one match after another makes no object for each.
template <typename T>
ObjectRef reused(ObjectRef& slot, const Shared& found, std::size_t match) {
  if (slot.unique()) {
    static_cast<T*>(slot.get())->point_at(match);
  } else {
    slot = make_object<T>(found, match);
  }
  return slot;
}

class SubMatches : public Object {
 public:
  SubMatches(Shared found, std::size_t match) : found_(std::move(found)), match_(match) {}

  void point_at(std::size_t match) { match_ = match; }

  bool get(std::string_view name, const Arguments& args, Variant& result) override {
    std::size_t groups = found_->spans - 1;
    if (same_name(name, "Count") && args.empty()) {
      result = static_cast<int32_t>(groups);
      return true;
    }
    if (same_name(name, "Item")) {
      std::size_t index = item_index(args, groups);
      if (index == kNoIndex) return false;
      found_->put_text(match_, index + 1, result);
      return true;
    }
    return false;
  }

 private:
  Shared found_;
  std::size_t match_;
};

class Match : public Object {
 public:
  Match(Shared found, std::size_t match) : found_(std::move(found)), match_(match) {}

  void point_at(std::size_t match) { match_ = match; }

  bool get(std::string_view name, const Arguments& args, Variant& result) override {
    if (!args.empty()) return false;
    if (same_name(name, "Value")) {
      found_->put_text(match_, 0, result);
    } else if (same_name(name, "FirstIndex")) {
      result = static_cast<int32_t>(found_->span(match_, 0).first);
    } else if (same_name(name, "SubMatches")) {
      result = reused<SubMatches>(sub_matches_, found_, match_);
    } else {
      return false;
    }
    return true;
  }

 private:
  Shared found_;
  std::size_t match_;
  ObjectRef sub_matches_;
};

class MatchCollection : public Object {
 public:
  explicit MatchCollection(Shared found) : found_(std::move(found)) {}

  bool get(std::string_view name, const Arguments& args, Variant& result) override {
    if (same_name(name, "Count") && args.empty()) {
      result = static_cast<int32_t>(found_->count);
      return true;
    }
    if (same_name(name, "Item")) {
      std::size_t index = item_index(args, found_->count);
      if (index == kNoIndex) return false;
      result = reused<Match>(match_, found_, index);
      return true;
    }
    return false;
  }

 private:
  Shared found_;
  ObjectRef match_;
};

std::size_t next_character(const std::u16string& subject, std::size_t at) {
  bool pair = at + 1 < subject.size() && (subject[at] & 0xFC00) == 0xD800 &&
              (subject[at + 1] & 0xFC00) == 0xDC00;
  return at + (pair ? 2 : 1);
}

// The text a call was given, without a copy when it is a text already.
std::string_view text_of(const Variant& value, std::string& converted) {
  if (const std::string* text = std::get_if<std::string>(&value)) return *text;
  converted = variant_text(value);
  return converted;
}

// A compiled pattern, with its machine code when the JIT took it; only read once made.
struct Compiled {
  Code code;
  bool jit = false;
};
using SharedCode = std::shared_ptr<const Compiled>;

SharedCode compile(const std::string& pattern, uint32_t options) {
  CompileContext context(pcre2_compile_context_create(nullptr));
  if (!context) return nullptr;
  // Only a line feed ends a line: "." matches a carriage return, as in the script engines.
  pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF);
  std::optional<std::u16string> units = pcre2_pattern(utf16_from_gbk(pattern));
  if (!units) return nullptr;
  int error = 0;
  PCRE2_SIZE error_offset = 0;
  auto compiled = std::make_shared<Compiled>();
  compiled->code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(units->data()), units->size(),
                                     options, &error, &error_offset, context.get()));
  if (!compiled->code) return nullptr;
  // Without JIT support the interpreter does the same matching.
  compiled->jit = pcre2_jit_compile(compiled->code.get(), PCRE2_JIT_COMPLETE) == 0;
  return compiled;
}

// The patterns that the thread compiled last, the most recent at the back: every extraction
// makes a fresh object with one of a few patterns, and compiling a pattern to machine code
// costs more than searching a short reply with it. Refused patterns are not kept.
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

SharedCode compiled_pattern(const std::string& pattern, uint32_t options) {
  if (patterns_gone) return compile(pattern, options);
  std::vector<CompiledPattern>& kept = patterns.kept;
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (it->options == options && it->pattern == pattern) {
      std::rotate(it, it + 1, kept.end());
      return kept.back().compiled;
    }
  }
  SharedCode compiled = compile(pattern, options);
  if (!compiled) return nullptr;
  if (kept.size() == kPatternsKept) kept.erase(kept.begin());
  kept.push_back({pattern, options, compiled});
  return compiled;
}

class RegExp : public Object {
 public:
  bool get(std::string_view name, const Arguments& args, Variant& result) override {
    if (!args.empty()) return false;
    if (same_name(name, "Pattern")) {
      result = pattern_;
    } else if (same_name(name, "IgnoreCase")) {
      result = ignore_case_;
    } else if (same_name(name, "Global")) {
      result = global_;
    } else if (same_name(name, "Multiline")) {
      result = multiline_;
    } else {
      return false;
    }
    return true;
  }

  bool put(std::string_view name, const Variant& value) override {
    if (same_name(name, "Pattern")) {
      pattern_ = variant_text(value);
    } else if (same_name(name, "IgnoreCase")) {
      ignore_case_ = variant_flag(value);
    } else if (same_name(name, "Multiline")) {
      multiline_ = variant_flag(value);
    } else if (same_name(name, "Global")) {
      global_ = variant_flag(value);
      return true;
    } else if (same_name(name, "Singleline")) {
      // Not a property of the script engines' object; accepted and ignored, so "." never
      // matches a line feed.
      return true;
    } else {
      return false;
    }
    code_.reset();
    return true;
  }

  bool call(std::string_view name, const Arguments& args, Variant& result) override {
    if (same_name(name, "Execute") && args.size() == 1) return execute(args[0], result);
    if (same_name(name, "Replace") && args.size() == 2) return replace(args[0], args[1], result);
    return false;
  }

 private:
  bool compile() {
    if (code_) return true;
    uint32_t options = PCRE2_UTF | PCRE2_MATCH_UNSET_BACKREF;
    if (ignore_case_) options |= PCRE2_CASELESS;
    // The engines' "^" matches after a line feed that ends the text too.
    options |= multiline_ ? PCRE2_MULTILINE | PCRE2_ALT_CIRCUMFLEX : PCRE2_DOLLAR_ENDONLY;
    code_ = compiled_pattern(pattern_, options);
    return code_ != nullptr;
  }

  // The JIT's small stack runs out on long repeats of groups; the interpreter keeps its
  // backtracking on the heap and still finds the match.
  int match(const std::u16string& subject, PCRE2_SIZE start, uint32_t flags,
            pcre2_match_data* data) const {
    auto units = reinterpret_cast<PCRE2_SPTR>(subject.data());
    // The JIT's own entry skips the checks of arguments that pcre2_match makes on every call.
    const pcre2_code* code = code_->code.get();
    int rc = code_->jit ? pcre2_jit_match(code, units, subject.size(), start, flags, data, nullptr)
                        : pcre2_match(code, units, subject.size(), start, flags, data, nullptr);
    if (rc != PCRE2_ERROR_JIT_STACKLIMIT) return rc;
    return pcre2_match(code, units, subject.size(), start, flags | PCRE2_NO_JIT, data, nullptr);
  }

  // Every match that the script engines' rules find: the leftmost first, each further attempt
  // from the end of the previous match, or one character further on after an empty match.
  bool find_matches(Found& found) {
    if (!compile()) return false;
    MatchData data(pcre2_match_data_create_from_pattern(code_->code.get(), nullptr));
    if (!data) return false;
    const std::u16string& subject = found.subject;
    found.spans = pcre2_get_ovector_count(data.get());
    const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data.get());
    PCRE2_SIZE start = 0;
    // The subject comes from our own conversion, which gives well-formed UTF-16 only, and every
    // attempt starts at a character boundary: PCRE2 need not check it again.
    const uint32_t flags = PCRE2_NO_UTF_CHECK;
    while (start <= subject.size()) {
      int rc = match(subject, start, flags, data.get());
      if (rc == PCRE2_ERROR_NOMATCH) break;
      if (rc < 0) return false;
      // One by one: a call to copy the few offsets of a match costs more than the copy.
      for (std::size_t i = 0; i < 2 * found.spans; ++i) found.offsets.push_back(vector[i]);
      ++found.count;
      if (!global_) break;
      PCRE2_SIZE begin = vector[0];
      PCRE2_SIZE end = vector[1];
      start = end > begin ? end : next_character(subject, begin);
    }
    return true;
  }

  bool execute(const Variant& text, Variant& result) {
    std::string converted;
    auto found = std::make_shared<Found>();
    convert_subject(text_of(text, converted), *found);
    if (!find_matches(*found)) return false;
    result = make_object<MatchCollection>(std::move(found));
    return true;
  }

  bool replace(const Variant& text, const Variant& replacement, Variant& result) {
    std::string converted_text;
    std::string converted_replacement;
    Found found;
    convert_subject(text_of(text, converted_text), found);
    std::u16string with = utf16_from_gbk(text_of(replacement, converted_replacement));
    if (!find_matches(found)) return false;
    const std::u16string& subject = found.subject;
    std::u16string out;
    std::size_t copied = 0;
    for (std::size_t k = 0; k < found.count; ++k) {
      auto [begin, end] = found.span(k, 0);
      out.append(subject, copied, begin - copied);
      substitute(found, k, with, out);
      copied = std::max(end, begin);
    }
    out.append(subject, copied);
    result = gbk_from_utf16(out);
    return true;
  }

  // The script engines' replacement texts: $1 to $99 for a group, $& for the match, $` for
  // what precedes it, $' for what follows it, $$ for a dollar sign; anything else is literal.
  static void substitute(const Found& found, std::size_t match, const std::u16string& with,
                         std::u16string& out) {
    const std::u16string& subject = found.subject;
    auto piece = [&](std::size_t i) {
      auto [begin, end] = found.span(match, i);
      if (begin != PCRE2_UNSET) out.append(subject, begin, end - begin);
    };
    auto digit = [&](std::size_t at) -> int {
      return at < with.size() && with[at] >= u'0' && with[at] <= u'9' ? with[at] - u'0' : -1;
    };
    const std::size_t groups = found.spans - 1;
    auto [begin, end] = found.span(match, 0);
    for (std::size_t i = 0; i < with.size(); ++i) {
      char16_t c = with[i];
      char16_t next = i + 1 < with.size() ? with[i + 1] : u'\0';
      if (c != u'$' || i + 1 == with.size()) {
        out.push_back(c);
      } else if (next == u'$') {
        out.push_back(u'$');
        ++i;
      } else if (next == u'&') {
        piece(0);
        ++i;
      } else if (next == u'`') {
        out.append(subject, 0, begin);
        ++i;
      } else if (next == u'\'') {
        out.append(subject, std::max(end, begin));
        ++i;
      } else if (int one = digit(i + 1), two = digit(i + 2);
                 one >= 0 && two >= 0 && one * 10 + two >= 1 &&
                 static_cast<std::size_t>(one * 10 + two) <= groups) {
        piece(static_cast<std::size_t>(one * 10 + two));
        i += 2;
      } else if (one >= 1 && static_cast<std::size_t>(one) <= groups) {
        piece(static_cast<std::size_t>(one));
        ++i;
      } else {
        out.push_back(c);
      }
    }
  }

  std::string pattern_;
  bool ignore_case_ = false;
  bool global_ = false;
  bool multiline_ = false;
  SharedCode code_;
};

}  // namespace

ObjectRef make_regexp() { return make_object<RegExp>(); }

}  // namespace platform::com
