// GBK conversions over ICU's converter for code page 936.
#include <unicode/ucnv.h>

#include <memory>

#include "platform/com/gbk.h"

namespace platform::com {
namespace {

constexpr const char* kGbk = "windows-936-2000";

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter open(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(name, &status));
  return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

std::u16string to_utf16(const char* from, std::string_view bytes) {
  Converter converter = open(from);
  if (!converter || bytes.empty()) return {};
  std::u16string out(bytes.size(), u'\0');
  for (;;) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(out.data()),
                              static_cast<int32_t>(out.size()), bytes.data(),
                              static_cast<int32_t>(bytes.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      out.resize(static_cast<std::size_t>(n));
      continue;
    }
    if (U_FAILURE(status)) return {};
    out.resize(static_cast<std::size_t>(n));
    return out;
  }
}

std::string from_utf16(const char* to, std::u16string_view units) {
  Converter converter = open(to);
  if (!converter || units.empty()) return {};
  // CESU-8 takes up to three bytes for each unit, GBK two.
  std::string out(units.size() * 3, '\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = ucnv_fromUChars(converter.get(), out.data(), static_cast<int32_t>(out.size()),
                              reinterpret_cast<const UChar*>(units.data()),
                              static_cast<int32_t>(units.size()), &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(n));
  return out;
}

}  // namespace

std::u16string utf16_from_gbk(std::string_view gbk) { return to_utf16(kGbk, gbk); }

std::string gbk_from_utf16(std::u16string_view utf16) { return from_utf16(kGbk, utf16); }

std::string cesu8_from_gbk(std::string_view gbk) {
  return from_utf16("CESU-8", utf16_from_gbk(gbk));
}

std::string gbk_from_cesu8(std::string_view cesu8) {
  return gbk_from_utf16(to_utf16("CESU-8", cesu8));
}

}  // namespace platform::com
