// Conversions of UTF-8 and Big5 texts into GBK, by way of UTF-16, and their building blocks.
#pragma once

#include <cstdint>

#include "text/text.h"

namespace monitor {

// GBK from UTF-8; a character GBK lacks becomes "?".
Text utf8_to_gbk(const Text& text);
// GBK from Big5, traditional characters mapped to simplified ones.
Text big5_to_simplified_gbk(const Text& text);

// The UTF-16 form (little-endian units) of a text in `code_page`, its zero unit included; empty
// for a code page the system does not know.
ByteString multibyte_to_utf16(const Text& text, int32_t code_page = 65001);
// The text in `code_page` (0: the system's ANSI code page) of the units up to the first zero
// unit; a character the code page lacks becomes its default character.
Text utf16_to_multibyte(const ByteString& wide, int32_t code_page = 0);

// GBK from Big5, cut before the first character that GBK lacks.
Text big5_to_gbk(const Text& text);
// The GBK text with its traditional characters mapped to simplified ones; the byte length stays.
Text to_simplified_chinese(const Text& text);

// Empty when `n` is below 1.
ByteString zero_bytes(int32_t n);
Text space_text(int32_t n);

}  // namespace monitor
