// The PCRE2 forms that the translation writes for the engines' own meanings.
#include "platform/com/regexp_pcre2_forms.h"

namespace platform::com {
namespace {

// The braces end the number, so a digit that follows in the pattern stays a literal: group 1 and
// then "0" gives "\g{1}0", not group 10.
void append_numbered_reference(unsigned number, std::u16string& out) {
  out += u"\\g{";
  append_number(number, out);
  out += u'}';
}

}  // namespace

void append_number(unsigned value, std::u16string& out) {
  for (char digit : std::to_string(value)) out += static_cast<char16_t>(digit);
}

void append_anchor(char16_t anchor, bool multiline, std::u16string& out) {
  if (!multiline) {
    out += anchor;
  } else {
    // The double negation also holds at the edge of the subject, where there is no character to
    // look at.
    out += anchor == u'^' ? u"(?<![^\\n\\r])" : u"(?![^\\n\\r])";
  }
}

// For group 3 this writes ")(?C{3}))": the first parenthesis closes the pass group, the last one a
// group around it, so the caller must have opened both.
void append_pass_check(unsigned pass_group, std::u16string& out) {
  out += u")(?C{";
  append_number(pass_group, out);
  out += u"}))";
}

void append_further_count(unsigned min, unsigned max, std::u16string& out) {
  if (max == kUnbounded) {
    out += u'*';
  } else {
    // Needs max >= min, as the subtraction is unsigned: 2 to 5 passes give "{0,3}".
    out += u"{0,";
    append_number(max - min, out);
    out += u'}';
  }
}

// Copies 2 and 5 give "(?(5)\g{5}|\g{2})", a single copy just "\g{2}". `copies` must not be empty,
// or size() - 1 wraps around.
void append_reference(const std::vector<uint32_t>& copies, std::u16string& out) {
  for (std::size_t k = copies.size() - 1; k > 0; --k) {
    out += u"(?(";
    append_number(copies[k], out);
    out += u')';
    append_numbered_reference(copies[k], out);
    out += u'|';
  }
  append_numbered_reference(copies.front(), out);
  out.append(copies.size() - 1, u')');
}

}  // namespace platform::com
