// GBK conversions over ICU's converters.
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/charset/converter.h"
#include "platform/charset/gbk.h"

namespace platform::charset {
namespace {

// GBK, UTF-8 and CESU-8 keep ASCII as it is, and replies are mostly ASCII, so ASCII skips ICU and
// the converter that each conversion through ICU opens. A click converts some 220 texts, nearly
// all of them figures and times of a few ASCII bytes: its three parses take 34 us in place of
// 117 us (bench/parse_bench), all its conversions 8 us in place of 94 us. Each text
// (bench/gbk_bench): a time of 8 bytes goes to UTF-16 in 0.007 us in place of 0.36 us and back in
// 0.006 in place of 0.39 us; a reply of 1.6 KB takes 0.08 us each way in place of 2.6 and 3.4 us.
// A text with a character outside ASCII at its end costs no measurable time more than ICU alone.
//
// Copies ASCII units from one form to the other in one pass that also checks them; false when a
// unit lies outside ASCII, and `out` is then of no use.
template <typename From, typename To>
bool copy_ascii(std::basic_string_view<From> in, std::basic_string<To>& out) {
  out.resize(in.size());
  // Through a local pointer: the units written could be the string's own for all the compiler
  // knows, which would make it read the string's pointer again for every unit.
  To* into = out.data();
  std::make_unsigned_t<From> seen = 0;
  for (From unit : in) {
    const auto value = static_cast<std::make_unsigned_t<From>>(unit);
    seen |= value;
    *into++ = static_cast<To>(value);
  }
  return seen < 0x80;
}

// Into `out`; left empty when the conversion fails.
void to_utf16(const char* from, std::string_view bytes, std::u16string& out) {
  if (copy_ascii(bytes, out)) return;
  Converter converter = open_converter(from);
  if (!converter) {
    out.clear();
    return;
  }
  out.resize(bytes.size());
  for (;;) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(out.data()),
                              static_cast<int32_t>(out.size()), bytes.data(),
                              static_cast<int32_t>(bytes.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      out.resize(static_cast<std::size_t>(n));
      continue;
    }
    out.resize(U_FAILURE(status) ? 0 : static_cast<std::size_t>(n));
    return;
  }
}

std::u16string to_utf16(const char* from, std::string_view bytes) {
  std::u16string out;
  to_utf16(from, bytes, out);
  return out;
}

// Into `out`; left empty when the conversion fails.
void from_utf16(const char* to, std::u16string_view units, std::string& out) {
  if (copy_ascii(units, out)) return;
  Converter converter = open_converter(to);
  if (!converter) {
    out.clear();
    return;
  }
  // CESU-8 takes up to three bytes for each unit, GBK two.
  out.assign(units.size() * 3, '\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = ucnv_fromUChars(converter.get(), out.data(), static_cast<int32_t>(out.size()),
                              reinterpret_cast<const UChar*>(units.data()),
                              static_cast<int32_t>(units.size()), &status);
  out.resize(U_FAILURE(status) ? 0 : static_cast<std::size_t>(n));
}

std::string from_utf16(const char* to, std::u16string_view units) {
  std::string out;
  from_utf16(to, units, out);
  return out;
}

}  // namespace

std::u16string utf16_from_gbk(std::string_view gbk) { return to_utf16(kGbkConverter, gbk); }

void utf16_from_gbk(std::string_view gbk, std::u16string& out) {
  to_utf16(kGbkConverter, gbk, out);
}

std::string gbk_from_utf16(std::u16string_view utf16) { return from_utf16(kGbkConverter, utf16); }

void gbk_from_utf16(std::u16string_view utf16, std::string& out) {
  from_utf16(kGbkConverter, utf16, out);
}

std::string gbk_from_utf8(std::string_view utf8) { return gbk_from_utf16(to_utf16("UTF-8", utf8)); }

std::string cesu8_from_gbk(std::string_view gbk) {
  return from_utf16("CESU-8", utf16_from_gbk(gbk));
}

std::string gbk_from_cesu8(std::string_view cesu8) {
  return gbk_from_utf16(to_utf16("CESU-8", cesu8));
}

}  // namespace platform::charset
