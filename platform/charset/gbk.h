// GBK (code page 936) to and from the Unicode forms that the libraries under the platform use.
#pragma once

#include <string>
#include <string_view>

namespace platform::charset {

// A byte sequence that GBK does not define becomes U+FFFD; each character that GBK lacks becomes
// one "?", a surrogate pair and an unpaired surrogate too.
std::u16string utf16_from_gbk(std::string_view gbk);
// The same into `out`, whose memory it reuses.
void utf16_from_gbk(std::string_view gbk, std::u16string& out);
std::string gbk_from_utf16(std::u16string_view utf16);
// The same into `out`, so that the text is made where it is kept.
void gbk_from_utf16(std::u16string_view utf16, std::string& out);
// The program's texts are written in its sources as UTF-8.
std::string gbk_from_utf8(std::string_view utf8);
// Duktape keeps its strings in CESU-8.
std::string cesu8_from_gbk(std::string_view gbk);
std::string gbk_from_cesu8(std::string_view cesu8);

}  // namespace platform::charset
