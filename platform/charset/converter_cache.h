// ICU's converters for the code pages, one of each kept by every thread that uses it.
#pragma once

#include <unicode/ucnv.h>

namespace platform::charset {

// ICU's copy of the Windows table for code page 936, which every GBK conversion goes through.
inline constexpr char kGbkConverter[] = "windows-936-2000";

// The calling thread's converter for `name`, reset and with the one substitution rule: a byte
// sequence that the code page does not define becomes U+FFFD, every character that it lacks
// (default-ignorable ones too) and every unpaired surrogate becomes its substitute ("?" in GBK),
// and no best fit is taken. Null when ICU knows no such converter.
UConverter* cached_converter(const char* name);

}  // namespace platform::charset
