// ICU's converters for the code pages, each opened for one conversion.
#pragma once

#include <unicode/ucnv.h>

#include <memory>

namespace platform::charset {

// ICU's copy of the Windows table for code page 936, which every GBK conversion goes through.
inline constexpr char kGbkConverter[] = "windows-936-2000";

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// A new converter for `name` with the one substitution rule: a byte sequence that the code page
// does not define becomes U+FFFD, every character that it lacks (default-ignorable ones too) and
// every unpaired surrogate becomes its substitute ("?" in GBK), and no best fit is taken. Null when
// ICU knows no such converter.
Converter open_converter(const char* name);

}  // namespace platform::charset
