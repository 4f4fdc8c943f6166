// The Windows character-set calls: code pages to and from UTF-16, simplified-Chinese mapping.
#pragma once

#include <cstdint>

namespace platform::charset {

// Known code pages: 0 (the system's ANSI code page, which is GBK here), 65001 (UTF-8), 936 (GBK)
// and 950 (Big5). Any other gives 0 from every call.
//
// The wide side is a buffer of 16-bit little-endian units. It needs no alignment, so the buffer
// of a byte string serves.
//
// A length of -1 reads up to and including the terminating NUL (or zero unit), which is then
// converted and counted too; a length of 0 gives 0. An output size of 0 asks for the size that
// the conversion needs and writes nothing.

// Converts `length` bytes of `text` into UTF-16 and gives the number of units that it writes, or
// would write when `wide_size` is 0. A byte sequence that is not valid in the code page becomes
// U+FFFD. Less than the real call: `flags` is not looked at (the program passes none), and an
// output too small for the whole conversion gets nothing written and gives 0.
int32_t MultiByteToWideChar(uint32_t code_page, uint32_t flags, const char* text, int32_t length,
                            void* wide, int32_t wide_size);

// Converts `length` units of `wide` into the code page and gives the number of bytes that it
// writes, or would write when `text_size` is 0. For GBK and Big5, a character the code page lacks
// takes its best fit where the code page has one, and else becomes the first byte of
// `default_char` (null: "?"), a surrogate pair written as one such byte; `*used_default_char`,
// when given, says whether that happened. For UTF-8, an unpaired surrogate becomes U+FFFD and
// both default-character arguments are not looked at. Less than the real call: `flags` is not
// looked at, and an output too small gets nothing written and gives 0.
int32_t WideCharToMultiByte(uint32_t code_page, uint32_t flags, const void* wide, int32_t length,
                            char* text, int32_t text_size, const char* default_char,
                            bool* used_default_char);

// Chinese (People's Republic of China): its texts are GBK.
inline constexpr uint32_t kLocaleChinesePrc = 0x0804;
inline constexpr uint32_t LCMAP_SIMPLIFIED_CHINESE = 0x02000000;

// Maps `length` bytes of the GBK `text` character by character, each traditional Han character to
// its simplified form, and gives the number of bytes it writes, or would write when `mapped_size`
// is 0; everything that is not Han stays. The byte length never changes, since a character whose
// simplified form is not a two-byte GBK character stays as it is. An output too small gets nothing
// written and gives 0. Less than the real call: only the locale kLocaleChinesePrc and the flag
// LCMAP_SIMPLIFIED_CHINESE alone are known, anything else gives 0; bytes that are not valid GBK are
// kept as they are.
int32_t LCMapStringA(uint32_t locale, uint32_t map_flags, const char* text, int32_t length,
                     char* mapped, int32_t mapped_size);

}  // namespace platform::charset
