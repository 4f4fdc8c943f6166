// "VBScript.RegExp" and the match collection, match and sub-match objects it hands out, over
// PCRE2's 16-bit library, so that indexes count UTF-16 characters as the script engines do.
// PCRE2 reads a wider syntax than the script engines (named groups, possessive quantifiers,
// \A and the like): a pattern using it matches here where the script engines refuse it.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "platform/com/backends.h"
#include "platform/com/gbk.h"
#include "platform/com/object.h"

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

// The one index argument of an "Item" read, rounded as COM turns a variant into an integer.
std::optional<std::size_t> item_index(const Arguments& args, std::size_t count) {
  if (args.size() != 1) return std::nullopt;
  double index = std::nearbyint(variant_number(args[0]));
  if (!(index >= 0 && index < static_cast<double>(count))) return std::nullopt;
  return static_cast<std::size_t>(index);
}

class SubMatches : public Object {
 public:
  explicit SubMatches(std::vector<Variant> groups) : groups_(std::move(groups)) {}

  bool get(std::string_view name, const Arguments& args, Variant& result) override {
    if (same_name(name, "Count") && args.empty()) {
      result = static_cast<int32_t>(groups_.size());
      return true;
    }
    if (same_name(name, "Item")) {
      std::optional<std::size_t> index = item_index(args, groups_.size());
      if (!index) return false;
      result = groups_[*index];
      return true;
    }
    return false;
  }

 private:
  // Each group's text, or the empty variant for a group that took no part in the match.
  std::vector<Variant> groups_;
};

class Match : public Object {
 public:
  Match(std::string value, int32_t first_index, ObjectRef sub_matches)
      : value_(std::move(value)), first_index_(first_index), sub_matches_(std::move(sub_matches)) {}

  bool get(std::string_view name, const Arguments& args, Variant& result) override {
    if (!args.empty()) return false;
    if (same_name(name, "Value")) {
      result = value_;
    } else if (same_name(name, "FirstIndex")) {
      result = first_index_;
    } else if (same_name(name, "SubMatches")) {
      result = sub_matches_;
    } else {
      return false;
    }
    return true;
  }

 private:
  std::string value_;
  int32_t first_index_;
  ObjectRef sub_matches_;
};

class MatchCollection : public Object {
 public:
  explicit MatchCollection(std::vector<ObjectRef> matches) : matches_(std::move(matches)) {}

  bool get(std::string_view name, const Arguments& args, Variant& result) override {
    if (same_name(name, "Count") && args.empty()) {
      result = static_cast<int32_t>(matches_.size());
      return true;
    }
    if (same_name(name, "Item")) {
      std::optional<std::size_t> index = item_index(args, matches_.size());
      if (!index) return false;
      result = matches_[*index];
      return true;
    }
    return false;
  }

 private:
  std::vector<ObjectRef> matches_;
};

// One match: the offsets of the whole match and of each group, in UTF-16 units; a group that
// took no part holds PCRE2_UNSET.
using Offsets = std::vector<std::pair<PCRE2_SIZE, PCRE2_SIZE>>;

std::size_t next_character(const std::u16string& subject, std::size_t at) {
  bool pair = at + 1 < subject.size() && (subject[at] & 0xFC00) == 0xD800 &&
              (subject[at + 1] & 0xFC00) == 0xDC00;
  return at + (pair ? 2 : 1);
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
    CompileContext context(pcre2_compile_context_create(nullptr));
    if (!context) return false;
    // Only a line feed ends a line: "." matches a carriage return, as in the script engines.
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF);
    uint32_t options = PCRE2_UTF | PCRE2_ALT_BSUX | PCRE2_MATCH_UNSET_BACKREF;
    if (ignore_case_) options |= PCRE2_CASELESS;
    options |= multiline_ ? PCRE2_MULTILINE : PCRE2_DOLLAR_ENDONLY;
    std::u16string pattern = utf16_from_gbk(pattern_);
    int error = 0;
    PCRE2_SIZE error_offset = 0;
    code_.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options,
                              &error, &error_offset, context.get()));
    if (!code_) return false;
    // Without JIT support the interpreter does the same matching.
    pcre2_jit_compile(code_.get(), PCRE2_JIT_COMPLETE);
    return true;
  }

  // The JIT's small stack runs out on long repeats of groups; the interpreter keeps its
  // backtracking on the heap and still finds the match.
  int match(const std::u16string& subject, PCRE2_SIZE start, uint32_t flags,
            pcre2_match_data* data) const {
    auto units = reinterpret_cast<PCRE2_SPTR>(subject.data());
    int rc = pcre2_match(code_.get(), units, subject.size(), start, flags, data, nullptr);
    if (rc != PCRE2_ERROR_JIT_STACKLIMIT) return rc;
    return pcre2_match(code_.get(), units, subject.size(), start, flags | PCRE2_NO_JIT, data,
                       nullptr);
  }

  // Every match that the script engines' rules find: the leftmost first, each further attempt
  // from the end of the previous match, or one character further on after an empty match.
  std::optional<std::vector<Offsets>> find_matches(const std::u16string& subject) {
    if (!compile()) return std::nullopt;
    MatchData data(pcre2_match_data_create_from_pattern(code_.get(), nullptr));
    if (!data) return std::nullopt;
    std::vector<Offsets> matches;
    PCRE2_SIZE start = 0;
    uint32_t flags = 0;
    while (start <= subject.size()) {
      int rc = match(subject, start, flags, data.get());
      if (rc == PCRE2_ERROR_NOMATCH) break;
      if (rc < 0) return std::nullopt;
      // The subject has been checked once; later attempts start at a character boundary.
      flags = PCRE2_NO_UTF_CHECK;
      const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data.get());
      Offsets offsets(pcre2_get_ovector_count(data.get()));
      for (std::size_t i = 0; i < offsets.size(); ++i) {
        offsets[i] = {vector[2 * i], vector[2 * i + 1]};
      }
      matches.push_back(offsets);
      if (!global_) break;
      auto [begin, end] = offsets[0];
      start = end > begin ? end : next_character(subject, begin);
    }
    return matches;
  }

  bool execute(const Variant& text, Variant& result) {
    std::u16string subject = utf16_from_gbk(variant_text(text));
    std::optional<std::vector<Offsets>> found = find_matches(subject);
    if (!found) return false;
    std::vector<ObjectRef> matches;
    for (const Offsets& offsets : *found) {
      std::vector<Variant> groups;
      for (std::size_t i = 1; i < offsets.size(); ++i) {
        auto [begin, end] = offsets[i];
        if (begin == PCRE2_UNSET) {
          groups.emplace_back();
        } else {
          groups.emplace_back(
              gbk_from_utf16(std::u16string_view(subject).substr(begin, end - begin)));
        }
      }
      auto [begin, end] = offsets[0];
      matches.push_back(make_object<Match>(
          gbk_from_utf16(std::u16string_view(subject).substr(begin, end - begin)),
          static_cast<int32_t>(begin), make_object<SubMatches>(std::move(groups))));
    }
    result = make_object<MatchCollection>(std::move(matches));
    return true;
  }

  bool replace(const Variant& text, const Variant& replacement, Variant& result) {
    std::u16string subject = utf16_from_gbk(variant_text(text));
    std::u16string with = utf16_from_gbk(variant_text(replacement));
    std::optional<std::vector<Offsets>> found = find_matches(subject);
    if (!found) return false;
    std::u16string out;
    std::size_t copied = 0;
    for (const Offsets& offsets : *found) {
      out.append(subject, copied, offsets[0].first - copied);
      substitute(subject, offsets, with, out);
      copied = std::max(offsets[0].second, offsets[0].first);
    }
    out.append(subject, copied);
    result = gbk_from_utf16(out);
    return true;
  }

  // The script engines' replacement texts: $1 to $99 for a group, $& for the match, $` for
  // what precedes it, $' for what follows it, $$ for a dollar sign; anything else is literal.
  static void substitute(const std::u16string& subject, const Offsets& offsets,
                         const std::u16string& with, std::u16string& out) {
    auto piece = [&](std::pair<PCRE2_SIZE, PCRE2_SIZE> span) {
      if (span.first != PCRE2_UNSET) out.append(subject, span.first, span.second - span.first);
    };
    auto digit = [&](std::size_t at) -> int {
      return at < with.size() && with[at] >= u'0' && with[at] <= u'9' ? with[at] - u'0' : -1;
    };
    const std::size_t groups = offsets.size() - 1;
    for (std::size_t i = 0; i < with.size(); ++i) {
      char16_t c = with[i];
      char16_t next = i + 1 < with.size() ? with[i + 1] : u'\0';
      if (c != u'$' || i + 1 == with.size()) {
        out.push_back(c);
      } else if (next == u'$') {
        out.push_back(u'$');
        ++i;
      } else if (next == u'&') {
        piece(offsets[0]);
        ++i;
      } else if (next == u'`') {
        out.append(subject, 0, offsets[0].first);
        ++i;
      } else if (next == u'\'') {
        out.append(subject, std::max(offsets[0].second, offsets[0].first));
        ++i;
      } else if (int one = digit(i + 1), two = digit(i + 2);
                 one >= 0 && two >= 0 && one * 10 + two >= 1 &&
                 static_cast<std::size_t>(one * 10 + two) <= groups) {
        piece(offsets[static_cast<std::size_t>(one * 10 + two)]);
        i += 2;
      } else if (one >= 1 && static_cast<std::size_t>(one) <= groups) {
        piece(offsets[static_cast<std::size_t>(one)]);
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
  Code code_;
};

}  // namespace

ObjectRef make_regexp() { return make_object<RegExp>(); }

}  // namespace platform::com
