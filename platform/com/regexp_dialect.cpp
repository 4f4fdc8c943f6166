// The script engines' regular-expression dialect read and written out for PCRE2: every escape is
// resolved here, so PCRE2 sees only literal characters, ASCII classes, groups, quantifiers and
// the few assertions the engines have.
#include "platform/com/regexp_dialect.h"

#include <cstddef>
#include <string>

namespace platform::com {
namespace {

bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool is_octal(char16_t c) { return c >= u'0' && c <= u'7'; }
bool is_letter(char16_t c) { return (c | 0x20) >= u'a' && (c | 0x20) <= u'z'; }
bool is_class_escape(char16_t c) {
  return c == u'd' || c == u'D' || c == u'w' || c == u'W' || c == u's' || c == u'S';
}

int hex_digit(char16_t c) {
  if (is_digit(c)) return c - u'0';
  if ((c | 0x20) >= u'a' && (c | 0x20) <= u'f') return (c | 0x20) - u'a' + 10;
  return -1;
}

void append_number(unsigned value, std::u16string& out) {
  for (char digit : std::to_string(value)) out += static_cast<char16_t>(digit);
}

// What the item written last can take: the engines repeat only atoms, and a repeat only once.
enum class Last { kNothing, kAtom, kRepeat };

class Translator {
 public:
  explicit Translator(std::u16string_view pattern) : p_(pattern) {}

  std::optional<std::u16string> run() {
    while (i_ < p_.size()) {
      if (!item()) return std::nullopt;
    }
    if (depth_ != 0) return std::nullopt;
    return std::move(out_);
  }

 private:
  bool at(char16_t c, std::size_t offset = 0) const {
    return i_ + offset < p_.size() && p_[i_ + offset] == c;
  }

  // One character as PCRE2 reads it literally, inside a class or out: ASCII punctuation behind a
  // backslash, control characters by their code.
  void literal(char16_t c) {
    bool alnum = is_digit(c) || is_letter(c);
    if (c >= 0x80 || alnum || c == u' ') {
      out_ += c;
    } else if (c > 0x20 && c < 0x7F) {
      out_ += u'\\';
      out_ += c;
    } else {
      static constexpr char16_t kHex[] = u"0123456789abcdef";
      out_ += u"\\x{";
      out_ += kHex[c >> 4];
      out_ += kHex[c & 15];
      out_ += u'}';
    }
  }

  // Exactly `count` hex digits from `from`, or -1.
  int hex(std::size_t from, std::size_t count) const {
    if (from + count > p_.size()) return -1;
    int value = 0;
    for (std::size_t k = from; k < from + count; ++k) {
      int digit = hex_digit(p_[k]);
      if (digit < 0) return -1;
      value = value * 16 + digit;
    }
    return value;
  }

  // An octal code of one to three digits, at most 0377: a fourth digit, or a third behind a
  // first digit above 3, is a character of its own.
  char16_t octal() {
    char16_t first = p_[i_++] - u'0';
    char16_t value = first;
    if (i_ < p_.size() && is_octal(p_[i_])) {
      value = value * 8 + (p_[i_++] - u'0');
      if (first <= 3 && i_ < p_.size() && is_octal(p_[i_])) value = value * 8 + (p_[i_++] - u'0');
    }
    return value;
  }

  // The character an escape stands for, read from behind its backslash: the control escapes,
  // "\xhh", "\uhhhh", octal codes, and any other character for itself ("\v" is the vertical tab
  // alone; "\x" and "\u" without their digits are the letters).
  char16_t escaped_character() {
    char16_t c = p_[i_++];
    switch (c) {
      case u'f':
        return u'\f';
      case u'n':
        return u'\n';
      case u'r':
        return u'\r';
      case u't':
        return u'\t';
      case u'v':
        return u'\v';
      case u'x':
      case u'u': {
        std::size_t count = c == u'x' ? 2 : 4;
        int value = hex(i_, count);
        if (value < 0) return c;
        i_ += count;
        return static_cast<char16_t>(value);
      }
      default:
        break;
    }
    if (is_octal(c)) {
      --i_;
      return octal();
    }
    return c;
  }

  // "\p{" and "\P{" name Unicode properties, which the engines do not have.
  bool property_escape() const { return (at(u'p') || at(u'P')) && at(u'{', 1); }

  bool item() {
    char16_t c = p_[i_];
    switch (c) {
      case u'(':
        return group();
      case u')':
        if (depth_ == 0) return false;
        --depth_;
        ++i_;
        out_ += c;
        last_ = Last::kAtom;
        return true;
      case u'|':
      case u'^':
      case u'$':
        ++i_;
        out_ += c;
        last_ = Last::kNothing;
        return true;
      case u'*':
      case u'+':
      case u'?':
        ++i_;
        return repeat(std::u16string(1, c));
      case u'{':
        if (std::size_t end = braced_repeat_end(); end != 0) {
          std::u16string_view repeat_text = p_.substr(i_, end - i_);
          i_ = end;
          return repeat(std::u16string(repeat_text));
        }
        break;
      case u'[':
        last_ = Last::kAtom;
        return char_class();
      case u'.':
        ++i_;
        out_ += c;
        last_ = Last::kAtom;
        return true;
      case u'\\':
        ++i_;
        return escape();
      default:
        break;
    }
    // Also "]", "}" and a "{" that opens no repeat: the engines read them as themselves.
    ++i_;
    literal(c);
    last_ = Last::kAtom;
    return true;
  }

  // Only plain, non-capturing and look-ahead groups: PCRE2's other "(?" forms are refused.
  bool group() {
    ++i_;
    if (at(u'?')) {
      if (!at(u':', 1) && !at(u'=', 1) && !at(u'!', 1)) return false;
      out_ += u"(?";
      out_ += p_[i_ + 1];
      i_ += 2;
    } else {
      ++groups_;
      out_ += u'(';
    }
    ++depth_;
    last_ = Last::kNothing;
    return true;
  }

  // The end of "{n}", "{n,}" or "{n,m}" at the read position, or 0 when the brace opens none.
  std::size_t braced_repeat_end() const {
    std::size_t k = i_ + 1;
    auto digits = [&] {
      std::size_t from = k;
      while (k < p_.size() && is_digit(p_[k])) ++k;
      return k > from;
    };
    if (!digits()) return 0;
    if (k < p_.size() && p_[k] == u',') {
      ++k;
      digits();
    }
    return k < p_.size() && p_[k] == u'}' ? k + 1 : 0;
  }

  // A repeat of the atom before it, lazy with a "?" behind; a repeat of nothing, of an
  // assertion or of a repeat ("a++", PCRE2's possessive form) is refused.
  bool repeat(const std::u16string& text) {
    if (last_ != Last::kAtom) return false;
    out_ += text;
    if (at(u'?')) {
      ++i_;
      out_ += u'?';
    }
    last_ = Last::kRepeat;
    return true;
  }

  bool escape() {
    if (i_ == p_.size()) return false;
    char16_t c = p_[i_];
    last_ = Last::kAtom;
    if (c == u'b' || c == u'B') {
      ++i_;
      out_ += u'\\';
      out_ += c;
      last_ = Last::kNothing;
    } else if (is_class_escape(c)) {
      ++i_;
      out_ += u'\\';
      out_ += c;
    } else if (c == u'c') {
      // "\c" without a letter is a backslash, and the "c" is read as itself next.
      if (i_ + 1 < p_.size() && is_letter(p_[i_ + 1])) {
        literal(p_[i_ + 1] % 32);
        i_ += 2;
      } else {
        literal(u'\\');
      }
    } else if (c >= u'1' && c <= u'9') {
      backreference();
    } else if (property_escape()) {
      return false;
    } else {
      literal(escaped_character());
    }
    return true;
  }

  // "\n" or "\nm" refers to a group when at least that many groups opened before it, else "\n"
  // followed by the digit m when n groups did; otherwise it is an octal code, and "\8" and "\9"
  // are the digits.
  void backreference() {
    unsigned one = p_[i_] - u'0';
    unsigned two = i_ + 1 < p_.size() && is_digit(p_[i_ + 1]) ? one * 10 + (p_[i_ + 1] - u'0') : 0;
    unsigned group = two != 0 && two <= groups_ ? two : one <= groups_ ? one : 0;
    if (group == 0) {
      literal(escaped_character());
      return;
    }
    i_ += group == two ? 2 : 1;
    out_ += u"\\g{";
    append_number(group, out_);
    out_ += u'}';
  }

  // One member of a class: a character, or one of the six class escapes in `set`.
  bool class_member(char16_t& code, bool& set) {
    set = false;
    if (!at(u'\\')) {
      code = p_[i_++];
      return true;
    }
    ++i_;
    if (i_ == p_.size()) return false;
    char16_t c = p_[i_];
    if (is_class_escape(c)) {
      code = c;
      set = true;
      ++i_;
    } else if (c == u'b') {
      code = u'\b';
      ++i_;
    } else if (c == u'c') {
      // Inside a class a digit or "_" after "\c" makes a control code too.
      char16_t next = i_ + 1 < p_.size() ? p_[i_ + 1] : u'\0';
      if (is_letter(next) || is_digit(next) || next == u'_') {
        code = next % 32;
        i_ += 2;
      } else {
        code = u'\\';
      }
    } else if (property_escape()) {
      return false;
    } else {
      code = escaped_character();
    }
    return true;
  }

  void write_member(char16_t code, bool set) {
    if (set) {
      out_ += u'\\';
      out_ += code;
    } else {
      literal(code);
    }
  }

  // "[]" matches nothing and "[^]" any character; a "-" beside a class escape stands for itself.
  bool char_class() {
    ++i_;
    bool negated = at(u'^');
    if (negated) ++i_;
    if (at(u']')) {
      ++i_;
      out_ += negated ? u"[\\s\\S]" : u"[^\\s\\S]";
      return true;
    }
    out_ += negated ? u"[^" : u"[";
    while (i_ < p_.size()) {
      if (at(u']')) {
        ++i_;
        out_ += u']';
        return true;
      }
      char16_t first = 0;
      bool first_set = false;
      if (!class_member(first, first_set)) return false;
      write_member(first, first_set);
      if (!at(u'-') || i_ + 1 >= p_.size() || at(u']', 1)) continue;
      ++i_;
      char16_t last = 0;
      bool last_set = false;
      if (!class_member(last, last_set)) return false;
      // PCRE2 refuses a range whose ends are out of order, as the engines do.
      if (first_set || last_set) {
        literal(u'-');
      } else {
        out_ += u'-';
      }
      write_member(last, last_set);
    }
    return false;
  }

  std::u16string_view p_;
  std::size_t i_ = 0;
  std::u16string out_;
  unsigned groups_ = 0;
  unsigned depth_ = 0;
  Last last_ = Last::kNothing;
};

}  // namespace

std::optional<std::u16string> pcre2_pattern(std::u16string_view pattern) {
  return Translator(pattern).run();
}

}  // namespace platform::com
