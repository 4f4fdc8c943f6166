// The characters of the script engines' regular-expression dialect: escapes, codes and classes,
// each written out as PCRE2 reads it literally.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::com {

inline bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool is_letter(char16_t c) { return (c | 0x20) >= u'a' && (c | 0x20) <= u'z'; }
inline bool is_class_escape(char16_t c) {
  return c == u'd' || c == u'D' || c == u'w' || c == u'W' || c == u's' || c == u'S';
}

// Appends `c` as PCRE2 reads it literally, inside a class or out.
void append_literal(char16_t c, std::u16string& out);

// The character the escape behind the backslash at `at` stands for, read up to its end.
char16_t read_escaped_character(std::u16string_view pattern, std::size_t& at);

// Reads the class that opens at `at` and appends it for PCRE2; false when the engines refuse it.
bool read_class(std::u16string_view pattern, std::size_t& at, std::u16string& out);

}  // namespace platform::com
