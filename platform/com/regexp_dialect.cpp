// The script engines' regular-expression dialect read and written out for PCRE2: groups,
// alternatives, repeats and assertions here, characters and classes in regexp_characters.cpp, the
// forms PCRE2 needs for the engines' own meanings in regexp_pcre2_forms.cpp.
#include "platform/com/regexp_dialect.h"

#include <cstddef>
#include <utility>

#include "platform/com/regexp_characters.h"
#include "platform/com/regexp_pcre2_forms.h"

namespace platform::com {
namespace {

// What the item written last can take: the engines repeat only atoms, and a repeat only once.
enum class Last { kNothing, kAtom, kRepeat };

// How a group's repeat is checked: not at all, every pass, or every pass after its minimum, which
// is then written as plain passes followed by a copy of the group for the further ones.
enum class Check : uint8_t { kNone, kEveryPass, kCopied };

// An open group, or the whole pattern, and whether what it read so far can match nothing.
struct Frame {
  std::size_t ordinal = 0;
  // Where it opens in the pattern, and how many of the author's groups opened before it.
  std::size_t begin = 0;
  unsigned groups_before = 0;
  bool lookahead = false;
  // The group of its own that the translation put around the group, 0 for none.
  unsigned pass_group = 0;
  bool branch_seen = false;
  bool alternatives = false;
  bool earlier_branch_nullable = false;
  // The items of the branch before the last one, and the last one, can each match nothing.
  bool before_nullable = true;
  bool last_nullable = true;

  bool branch_nullable() const { return before_nullable && last_nullable; }
  void add_item(bool nullable) {
    before_nullable = branch_nullable();
    last_nullable = nullable;
    branch_seen = true;
  }
};

class Translator {
 public:
  Translator(std::u16string_view pattern, bool multiline, std::vector<Check> checks)
      : p_(pattern), multiline_(multiline), checks_(std::move(checks)) {
    frames_.emplace_back();
  }

  std::optional<Translation> run() {
    while (i_ < p_.size()) {
      if (!item()) return std::nullopt;
    }
    if (frames_.size() != 1) return std::nullopt;
    if (frames_.back().alternatives) end_branch(frames_.back());
    out_.needs_interpreter = out_.needs_interpreter || out_.checks_passes;
    return std::move(out_);
  }

  // How each group, by its place among all groups opened, needs its repeat checked.
  const std::vector<Check>& checks() const { return found_checks_; }

 private:
  bool at(char16_t c, std::size_t offset = 0) const {
    return i_ + offset < p_.size() && p_[i_ + offset] == c;
  }
  std::u16string& out() { return out_.pattern; }

  void atom(bool nullable) {
    frames_.back().add_item(nullable);
    last_ = Last::kAtom;
    closed_ = false;
  }
  void assertion() {
    frames_.back().add_item(true);
    last_ = Last::kNothing;
  }

  bool item() {
    char16_t c = p_[i_];
    switch (c) {
      case u'(':
        return open_group();
      case u')':
        return close_group();
      case u'|':
        ++i_;
        out() += c;
        frames_.back().alternatives = true;
        end_branch(frames_.back());
        last_ = Last::kNothing;
        return true;
      case u'^':
      case u'$':
        ++i_;
        append_anchor(c, multiline_, out());
        assertion();
        return true;
      case u'*':
      case u'+':
      case u'?':
        ++i_;
        return repeat(std::u16string(1, c), c == u'+' ? 1 : 0, c == u'?' ? 1 : kUnbounded);
      case u'{':
        if (std::optional<bool> read = braced_repeat()) return *read;
        break;
      case u'[':
        atom(false);
        return read_class(p_, i_, out());
      case u'.':
        ++i_;
        out() += c;
        atom(false);
        return true;
      case u'\\':
        ++i_;
        return escape();
      default:
        break;
    }
    // Also "]", "}" and a "{" that opens no repeat: the engines read them as themselves.
    ++i_;
    append_literal(c, out());
    atom(false);
    return true;
  }

  void end_branch(Frame& frame) {
    if (!frame.branch_seen) out_.needs_interpreter = true;
    frame.earlier_branch_nullable = frame.earlier_branch_nullable || frame.branch_nullable();
    frame.before_nullable = frame.last_nullable = true;
    frame.branch_seen = false;
  }

  unsigned internal_group() {
    ++pcre2_groups_;
    return pcre2_groups_;
  }

  Check check_of(std::size_t ordinal) const {
    return ordinal < checks_.size() ? checks_[ordinal] : Check::kNone;
  }

  // Only plain, non-capturing and look-ahead groups: PCRE2's other "(?" forms are refused. A
  // group whose every pass is checked goes in one of the translation's own, its pass, followed
  // by the callout; the repeat applies to both together.
  bool open_group() {
    Frame frame;
    frame.begin = i_++;
    frame.groups_before = author_groups_;
    frame.ordinal = opened_++;
    found_checks_.push_back(Check::kNone);
    if (check_of(frame.ordinal) == Check::kEveryPass) {
      out() += u"(?:(";
      frame.pass_group = internal_group();
      out_.checks_passes = true;
    }
    if (at(u'?')) {
      if (!at(u':', 1) && !at(u'=', 1) && !at(u'!', 1)) return false;
      frame.lookahead = !at(u':', 1);
      if (frame.lookahead) out_.needs_interpreter = true;
      out() += u"(?";
      out() += p_[i_ + 1];
      i_ += 2;
    } else {
      if (out_.groups.size() == author_groups_) out_.groups.emplace_back();
      out_.groups[author_groups_++].push_back(internal_group());
      out() += u'(';
    }
    frames_.push_back(frame);
    last_ = Last::kNothing;
    return true;
  }

  bool close_group() {
    if (frames_.size() == 1) return false;
    ++i_;
    Frame frame = frames_.back();
    frames_.pop_back();
    end_branch(frame);
    out() += u')';
    if (frame.pass_group != 0) append_pass_check(frame.pass_group, out());
    atom(frame.lookahead || frame.earlier_branch_nullable);
    closed_ = true;
    closed_frame_ = frame;
    return true;
  }

  // A "{n}", "{n,}" or "{n,m}" repeat at the read position, whether it was taken; nothing when
  // the brace opens none.
  std::optional<bool> braced_repeat() {
    std::size_t k = i_ + 1;
    auto number = [&](unsigned& value) {
      std::size_t from = k;
      value = 0;
      for (; k < p_.size() && is_digit(p_[k]); ++k) {
        value = value > 100000 ? value : value * 10 + (p_[k] - u'0');
      }
      return k > from;
    };
    unsigned min = 0;
    unsigned max = 0;
    if (!number(min)) return std::nullopt;
    max = min;
    if (k < p_.size() && p_[k] == u',') {
      ++k;
      if (!number(max)) max = kUnbounded;
    }
    if (k >= p_.size() || p_[k] != u'}') return std::nullopt;
    std::u16string text(p_.substr(i_, k + 1 - i_));
    i_ = k + 1;
    return repeat(text, min, max);
  }

  // A repeat of the atom before it, lazy with a "?" behind; a repeat of nothing, of an
  // assertion or of a repeat ("a++", PCRE2's possessive form) is refused. A group that can
  // match nothing, repeated beyond its minimum, has its passes checked.
  bool repeat(const std::u16string& text, unsigned min, unsigned max) {
    if (last_ != Last::kAtom) return false;
    Frame& frame = frames_.back();
    if (closed_ && frame.last_nullable && max > min) {
      found_checks_[closed_frame_.ordinal] = min == 0 ? Check::kEveryPass : Check::kCopied;
    }
    frame.last_nullable = frame.last_nullable || min == 0;
    bool lazy = at(u'?');
    if (lazy) ++i_;
    if (closed_ && check_of(closed_frame_.ordinal) == Check::kCopied) {
      copied_repeat(min, max);
    } else {
      out() += text;
    }
    if (lazy) out() += u'?';
    last_ = Last::kRepeat;
    return true;
  }

  // The minimum of passes, which may match nothing, then a copy of the group read again with its
  // own PCRE2 numbers for the further passes, each checked: PCRE2 cannot tell a pass within the
  // minimum from one beyond it, and ends a repeat after a pass that matched nothing.
  void copied_repeat(unsigned min, unsigned max) {
    out() += u'{';
    append_number(min, out());
    out() += u"}(?:(";
    unsigned pass_group = internal_group();
    out_.checks_passes = true;
    const Frame group = closed_frame_;
    const Frame enclosing = frames_.back();
    std::size_t resume = std::exchange(i_, group.begin);
    std::size_t opened = std::exchange(opened_, group.ordinal);
    unsigned groups = std::exchange(author_groups_, group.groups_before);
    std::size_t depth = frames_.size();
    do {
      item();
    } while (frames_.size() > depth);
    i_ = resume;
    opened_ = opened;
    author_groups_ = groups;
    frames_.back() = enclosing;
    append_pass_check(pass_group, out());
    append_further_count(min, max, out());
  }

  bool escape() {
    if (i_ == p_.size()) return false;
    char16_t c = p_[i_];
    if (c == u'b' || c == u'B') {
      ++i_;
      out() += u'\\';
      out() += c;
      assertion();
      return true;
    }
    if (is_class_escape(c)) {
      ++i_;
      out() += u'\\';
      out() += c;
    } else if (c == u'c') {
      // "\c" without a letter is a backslash, and the "c" is read as itself next.
      if (i_ + 1 < p_.size() && is_letter(p_[i_ + 1])) {
        append_literal(p_[i_ + 1] % 32, out());
        i_ += 2;
      } else {
        append_literal(u'\\', out());
      }
    } else if (c >= u'1' && c <= u'9') {
      return backreference();
    } else {
      append_literal(read_escaped_character(p_, i_), out());
    }
    atom(false);
    return true;
  }

  // "\n" or "\nm" refers to a group when at least that many groups opened before it, else "\n"
  // followed by the digit m when n groups did; otherwise it is an octal code, and "\8" and "\9"
  // are the digits.
  bool backreference() {
    unsigned one = p_[i_] - u'0';
    unsigned two = i_ + 1 < p_.size() && is_digit(p_[i_ + 1]) ? one * 10 + (p_[i_ + 1] - u'0') : 0;
    unsigned group = two != 0 && two <= author_groups_ ? two : one <= author_groups_ ? one : 0;
    if (group == 0) {
      append_literal(read_escaped_character(p_, i_), out());
      atom(false);
      return true;
    }
    i_ += group == two ? 2 : 1;
    append_reference(out_.groups[group - 1], out());
    out_.needs_interpreter = true;
    atom(true);
    return true;
  }

  std::u16string_view p_;
  bool multiline_;
  std::vector<Check> checks_;
  std::vector<Check> found_checks_;
  std::size_t i_ = 0;
  Translation out_;
  std::vector<Frame> frames_;
  std::size_t opened_ = 0;
  unsigned author_groups_ = 0;
  unsigned pcre2_groups_ = 0;
  Last last_ = Last::kNothing;
  // Whether the last atom is a group, and which.
  bool closed_ = false;
  Frame closed_frame_;
};

}  // namespace

// A first reading finds the repeats to check; a pattern with none is written as it was read,
// else a second reading puts in the checks.
std::optional<Translation> translate_pattern(std::u16string_view pattern, bool multiline) {
  Translator first(pattern, multiline, {});
  std::optional<Translation> translation = first.run();
  if (!translation) return std::nullopt;
  bool any = false;
  for (Check check : first.checks()) any = any || check != Check::kNone;
  if (!any) return translation;
  return Translator(pattern, multiline, first.checks()).run();
}

}  // namespace platform::com
