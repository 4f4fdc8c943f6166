// GBK conversions over ICU's converter for code page 936.
#include <unicode/ucnv.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/gbk.h"

namespace platform::com {
namespace {

// Converts text between GBK, UTF-16 and CESU-8, with UTF-16 as the pivot: the two CESU-8 functions
// chain one decoding and one encoding step. Pure ASCII input, empty input included, is copied unit
// by unit and never reaches ICU. Other text goes through a converter that the calling thread
// caches by name. A failed step yields an empty string, which the next step passes on as empty.
constexpr const char* kGbk = "windows-936-2000";

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// Opening a converter costs far more than a short conversion, so each thread keeps its own.
UConverter* converter_for(const char* name) {
  struct Cached {
    std::string name;
    Converter converter;
  };
  // The cache owns the converters, so callers must not close them. Growing the vector moves only
  // the owning pointers, so a converter handed out earlier stays valid until the thread ends.
  thread_local std::vector<Cached> cache;
  for (Cached& entry : cache) {
    if (entry.name == name) {
      ucnv_reset(entry.converter.get());
      return entry.converter.get();
    }
  }
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(name, &status));
  // A failed open is not cached, so the next call tries again.
  if (U_FAILURE(status)) return nullptr;
  return cache.emplace_back(Cached{name, std::move(converter)}).converter.get();
}

// Both encodings keep ASCII as it is, and replies are mostly ASCII.
bool is_ascii(std::string_view bytes) {
  // Where char is signed, a byte such as 0xB0 is negative and would pass the test without the
  // cast.
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool is_ascii(std::u16string_view units) {
  return std::all_of(units.begin(), units.end(), [](char16_t c) { return c < 0x80; });
}

std::u16string to_utf16(const char* from, std::string_view bytes) {
  if (is_ascii(bytes)) return std::u16string(bytes.begin(), bytes.end());
  UConverter* converter = converter_for(from);
  if (!converter) return {};
  // One unit per byte is the first guess: "A" and a two-byte GBK character take 3 bytes and give 2
  // units, so the string is then cut to 2.
  std::u16string out(bytes.size(), u'\0');
  for (;;) {
    // ICU calls do nothing when handed a failed status, so each pass starts with a fresh one.
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(converter, reinterpret_cast<UChar*>(out.data()),
                              static_cast<int32_t>(out.size()), bytes.data(),
                              static_cast<int32_t>(bytes.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      // On overflow ICU returns the full length needed, which sizes the next pass.
      out.resize(static_cast<std::size_t>(n));
      continue;
    }
    if (U_FAILURE(status)) return {};
    out.resize(static_cast<std::size_t>(n));
    return out;
  }
}

std::string from_utf16(const char* to, std::u16string_view units) {
  if (is_ascii(units)) return std::string(units.begin(), units.end());
  UConverter* converter = converter_for(to);
  if (!converter) return {};
  // CESU-8 takes up to three bytes for each unit, GBK two.
  std::string out(units.size() * 3, '\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = ucnv_fromUChars(converter, out.data(), static_cast<int32_t>(out.size()),
                              reinterpret_cast<const UChar*>(units.data()),
                              static_cast<int32_t>(units.size()), &status);
  // Unmappable characters do not end up here, as ICU's default callback substitutes them.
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
