// "VBScript.RegExp" over PCRE2's 16-bit library, so that indexes count UTF-16 characters as the
// script engines do: its properties, "Execute" and "Replace".
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/charset/gbk.h"
#include "platform/com/backends.h"
#include "platform/com/object.h"
#include "platform/com/regexp_compile.h"
#include "platform/com/regexp_found.h"
#include "platform/com/regexp_matches.h"
#include "platform/com/regexp_replace.h"
#include "platform/com/regexp_search.h"

namespace platform::com {
namespace {

// The text a call was given, without a copy when it is a text already.
std::string_view text_of(const Variant& value, std::string& converted) {
  // The returned view points into `value` or into `converted`, so both must outlive its use; that
  // is why the callers declare the buffer themselves, before the call.
  if (const std::string* text = std::get_if<std::string>(&value)) return *text;
  converted = variant_text(value);
  return converted;
}

// Property writes only store values; the pattern is compiled on the first "Execute" or "Replace"
// after a change. A bad pattern is therefore not reported by the write but makes that later call
// return false.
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
      // Global only decides whether the search goes on after its first match and is no part of the
      // compile options, so the compiled code stays valid.
      global_ = variant_flag(value);
      return true;
    } else if (same_name(name, "Singleline")) {
      // Not a property of the script engines' object; accepted and ignored, so "." never
      // matches a line feed.
      return true;
    } else {
      return false;
    }
    // Pattern, IgnoreCase and Multiline all feed the compilation, so the held code would be stale
    // after a write to one of them.
    code_.reset();
    return true;
  }

  bool call(std::string_view name, const Arguments& args, Variant& result) override {
    if (same_name(name, "Execute") && args.size() == 1) return execute(args[0], result);
    if (same_name(name, "Replace") && args.size() == 2) return replace(args[0], args[1], result);
    return false;
  }

 private:
  // A failed compilation leaves `code_` null, so the next call asks for the pattern again.
  bool compile() {
    if (code_) return true;
    // With PCRE2_MATCH_UNSET_BACKREF a reference to a group that took no part matches the empty
    // string instead of failing: "(a)?\1b" matches "b".
    uint32_t options = PCRE2_UTF | PCRE2_MATCH_UNSET_BACKREF;
    if (ignore_case_) options |= PCRE2_CASELESS;
    // By default PCRE2 lets "$" match before a final line feed too; PCRE2_DOLLAR_ENDONLY restricts
    // it to the very end of the subject.
    options |= multiline_ ? PCRE2_MULTILINE : PCRE2_DOLLAR_ENDONLY;
    code_ = cached_pattern(pattern_, options);
    return code_ != nullptr;
  }

  // The order matters: `code_` may be null until compile() has succeeded.
  bool find(Found& found) { return compile() && find_matches(*code_, global_, found); }

  bool execute(const Variant& text, Variant& result) {
    std::string converted;
    // Shared, because the collection and the matches read from it keep using the subject and
    // offsets after this call returns.
    auto found = std::make_shared<Found>();
    convert_subject(text_of(text, converted), *found);
    if (!find(*found)) return false;
    result = make_match_collection(std::move(found));
    return true;
  }

  bool replace(const Variant& text, const Variant& replacement, Variant& result) {
    std::string converted_text;
    std::string converted_replacement;
    // Local, unlike in execute(): the result is a finished text, and nothing refers to the matches
    // afterwards.
    Found found;
    convert_subject(text_of(text, converted_text), found);
    std::u16string with = charset::utf16_from_gbk(text_of(replacement, converted_replacement));
    if (!find(found)) return false;
    result = charset::gbk_from_utf16(replace_matches(found, with));
    return true;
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
