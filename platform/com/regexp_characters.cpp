// The script engines' escapes, codes and classes read and written out for PCRE2: every escape is
// resolved here, so PCRE2 sees only literal characters and ASCII class escapes.
#include "platform/com/regexp_characters.h"

namespace platform::com {
namespace {

bool is_octal(char16_t c) { return c >= u'0' && c <= u'7'; }

int hex_digit(char16_t c) {
  if (is_digit(c)) return c - u'0';
  if ((c | 0x20) >= u'a' && (c | 0x20) <= u'f') return (c | 0x20) - u'a' + 10;
  return -1;
}

// Exactly `count` hex digits from `from`, or -1.
int hex(std::u16string_view p, std::size_t from, std::size_t count) {
  if (from + count > p.size()) return -1;
  int value = 0;
  for (std::size_t k = from; k < from + count; ++k) {
    int digit = hex_digit(p[k]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

// An octal code of one to three digits, at most 0377: a fourth digit, or a third behind a first
// digit above 3, is a character of its own.
char16_t octal(std::u16string_view p, std::size_t& i) {
  char16_t first = p[i++] - u'0';
  char16_t value = first;
  if (i < p.size() && is_octal(p[i])) {
    value = value * 8 + (p[i++] - u'0');
    if (first <= 3 && i < p.size() && is_octal(p[i])) value = value * 8 + (p[i++] - u'0');
  }
  return value;
}

// One member of a class: a character, or one of the six class escapes in `set`.
bool class_member(std::u16string_view p, std::size_t& i, char16_t& code, bool& set) {
  set = false;
  if (p[i] != u'\\') {
    code = p[i++];
    return true;
  }
  ++i;
  if (i == p.size()) return false;
  char16_t c = p[i];
  if (is_class_escape(c)) {
    code = c;
    set = true;
    ++i;
  } else if (c == u'b') {
    code = u'\b';
    ++i;
  } else if (c == u'c') {
    // Inside a class a digit or "_" after "\c" makes a control code too.
    char16_t next = i + 1 < p.size() ? p[i + 1] : u'\0';
    if (is_letter(next) || is_digit(next) || next == u'_') {
      code = next % 32;
      i += 2;
    } else {
      code = u'\\';
    }
  } else {
    code = read_escaped_character(p, i);
  }
  return true;
}

void write_member(char16_t code, bool set, std::u16string& out) {
  if (set) {
    out += u'\\';
    out += code;
  } else {
    append_literal(code, out);
  }
}

}  // namespace

// ASCII punctuation behind a backslash, control characters by their code.
void append_literal(char16_t c, std::u16string& out) {
  bool alnum = is_digit(c) || is_letter(c);
  if (c >= 0x80 || alnum || c == u' ') {
    out += c;
  } else if (c > 0x20 && c < 0x7F) {
    out += u'\\';
    out += c;
  } else {
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    out += u"\\x{";
    out += kHex[c >> 4];
    out += kHex[c & 15];
    out += u'}';
  }
}

// The control escapes, "\xhh", "\uhhhh", octal codes, and any other character for itself ("\v"
// is the vertical tab alone; "\x" and "\u" without their digits are the letters, and so is "\p"
// of "\p{L}", a Unicode property in other dialects).
char16_t read_escaped_character(std::u16string_view p, std::size_t& i) {
  char16_t c = p[i++];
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
      int value = hex(p, i, count);
      if (value < 0) return c;
      i += count;
      return static_cast<char16_t>(value);
    }
    default:
      break;
  }
  if (is_octal(c)) {
    --i;
    return octal(p, i);
  }
  return c;
}

// "[]" matches nothing and "[^]" any character; a "-" beside a class escape stands for itself.
bool read_class(std::u16string_view p, std::size_t& i, std::u16string& out) {
  ++i;
  auto at = [&](char16_t c, std::size_t offset = 0) {
    return i + offset < p.size() && p[i + offset] == c;
  };
  bool negated = at(u'^');
  if (negated) ++i;
  if (at(u']')) {
    ++i;
    out += negated ? u"[\\s\\S]" : u"[^\\s\\S]";
    return true;
  }
  out += negated ? u"[^" : u"[";
  while (i < p.size()) {
    if (at(u']')) {
      ++i;
      out += u']';
      return true;
    }
    char16_t first = 0;
    bool first_set = false;
    if (!class_member(p, i, first, first_set)) return false;
    write_member(first, first_set, out);
    if (!at(u'-') || i + 1 >= p.size() || at(u']', 1)) continue;
    ++i;
    char16_t last = 0;
    bool last_set = false;
    if (!class_member(p, i, last, last_set)) return false;
    // PCRE2 refuses a range whose ends are out of order, as the engines do.
    if (first_set || last_set) {
      append_literal(u'-', out);
    } else {
      out += u'-';
    }
    write_member(last, last_set, out);
  }
  return false;
}

}  // namespace platform::com
