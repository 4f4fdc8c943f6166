// The Windows character-set calls over ICU's converters and the simplified-character table.
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <cstring>
#include <optional>
#include <string>

#include "platform/charset/code_pages.h"
#include "platform/charset/converter.h"
#include "platform/charset/simplified.h"

namespace platform::charset {
namespace {

// ICU's copies of the Windows tables; the system's ANSI code page is GBK, like the program's texts.
const char* converter_name(uint32_t code_page) {
  switch (code_page) {
    case 0:
    case 936:
      return kGbkConverter;
    case 950:
      return "windows-950-2000";
    case 65001:
      return "UTF-8";
    default:
      return nullptr;
  }
}

// -1 counts through the terminating NUL, which is converted like any other byte.
int32_t byte_count(const char* text, int32_t length) {
  return length == -1 ? static_cast<int32_t>(std::strlen(text)) + 1 : length;
}

// -1 counts through the terminating zero unit.
int32_t unit_count(const void* wide, int32_t length) {
  if (length != -1) return length;
  const auto* p = static_cast<const unsigned char*>(wide);
  int32_t n = 1;
  for (; p[0] != 0 || p[1] != 0; p += 2) ++n;
  return n;
}

std::u16string read_units(const void* wide, int32_t count) {
  const auto* p = static_cast<const unsigned char*>(wide);
  std::u16string units(static_cast<std::size_t>(count), u'\0');
  for (char16_t& unit : units) {
    unit = static_cast<char16_t>(p[0] | p[1] << 8);
    p += 2;
  }
  return units;
}

std::optional<std::u16string> decode(const char* name, const char* text, int32_t count) {
  Converter converter = open_converter(name);
  if (!converter) return std::nullopt;
  // The shared substitution turns a malformed sequence into U+FFFD.
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = ucnv_toUChars(converter.get(), nullptr, 0, text, count, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR) return std::nullopt;
  std::u16string units(static_cast<std::size_t>(n), u'\0');
  status = U_ZERO_ERROR;
  ucnv_toUChars(converter.get(), units.data(), n, text, count, &status);
  if (U_FAILURE(status)) return std::nullopt;
  return units;
}

// What stands for a character that the code page lacks, and where to say that it was used.
struct DefaultChar {
  char byte;
  bool* used;
};

void write_default_char(const void* context, UConverterFromUnicodeArgs* args, const UChar*, int32_t,
                        UChar32, UConverterCallbackReason reason, UErrorCode* status) {
  if (reason > UCNV_IRREGULAR) return;
  const auto* fill = static_cast<const DefaultChar*>(context);
  *fill->used = true;
  *status = U_ZERO_ERROR;
  ucnv_cbFromUWriteBytes(args, &fill->byte, 1, 0, status);
}

std::optional<std::string> encode(const char* name, const std::u16string& units,
                                  const DefaultChar* fill) {
  Converter converter = open_converter(name);
  if (!converter) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  if (fill) {
    // The real call's best fit, ICU's fallback mappings of these tables, and its own default
    // character.
    ucnv_setFallback(converter.get(), true);
    ucnv_setFromUCallBack(converter.get(), write_default_char, fill, nullptr, nullptr, &status);
  }
  const auto length = static_cast<int32_t>(units.size());
  int32_t n = ucnv_fromUChars(converter.get(), nullptr, 0, units.data(), length, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(n), '\0');
  status = U_ZERO_ERROR;
  ucnv_fromUChars(converter.get(), bytes.data(), n, units.data(), length, &status);
  if (U_FAILURE(status)) return std::nullopt;
  return bytes;
}

// The calls write their whole result or nothing; an output size of 0 asks for the size.
int32_t hand_out(const std::string& bytes, char* out, int32_t out_size) {
  const auto n = static_cast<int32_t>(bytes.size());
  if (out_size == 0) return n;
  if (out_size < n) return 0;
  std::memcpy(out, bytes.data(), bytes.size());
  return n;
}

int32_t hand_out(const std::u16string& units, void* wide, int32_t wide_size) {
  const auto n = static_cast<int32_t>(units.size());
  if (wide_size == 0) return n;
  if (wide_size < n) return 0;
  auto* p = static_cast<unsigned char*>(wide);
  for (char16_t unit : units) {
    *p++ = static_cast<unsigned char>(unit & 0xFF);
    *p++ = static_cast<unsigned char>(unit >> 8);
  }
  return n;
}

bool is_han(UChar32 character) {
  UErrorCode status = U_ZERO_ERROR;
  return uscript_getScript(character, &status) == USCRIPT_HAN && U_SUCCESS(status);
}

// The simplified form of a two-byte GBK character, when it is one as well.
std::optional<std::string> simplified_gbk(UConverter* gbk, UChar32 character) {
  if (!is_han(character)) return std::nullopt;
  const auto form = static_cast<UChar32>(simplified_character(static_cast<char32_t>(character)));
  if (form == character) return std::nullopt;
  UChar units[U16_MAX_LENGTH];
  int32_t length = 0;
  U16_APPEND_UNSAFE(units, length, form);
  char bytes[4];
  UErrorCode status = U_ZERO_ERROR;
  ucnv_resetFromUnicode(gbk);
  int32_t n = ucnv_fromUChars(gbk, bytes, sizeof bytes, units, length, &status);
  if (U_FAILURE(status) || n != 2) return std::nullopt;
  return std::string(bytes, 2);
}

std::optional<std::string> simplified(const char* text, int32_t count) {
  // Reading and writing keep separate states in a converter, so one serves both. Without best
  // fit, a form that GBK lacks comes out as the one-byte substitute and is not taken.
  Converter gbk = open_converter(kGbkConverter);
  if (!gbk) return std::nullopt;
  std::string mapped(text, static_cast<std::size_t>(count));
  const char* end = text + count;
  for (const char* p = text; p < end;) {
    const char* start = p;
    UErrorCode status = U_ZERO_ERROR;
    UChar32 character = ucnv_getNextUChar(gbk.get(), &p, end, &status);
    if (p == start) ++p;
    if (U_FAILURE(status) || p - start != 2) continue;
    if (auto form = simplified_gbk(gbk.get(), character)) {
      std::memcpy(mapped.data() + (start - text), form->data(), 2);
    }
  }
  return mapped;
}

}  // namespace

int32_t MultiByteToWideChar(uint32_t code_page, uint32_t, const char* text, int32_t length,
                            void* wide, int32_t wide_size) {
  const char* name = converter_name(code_page);
  if (!name) return 0;
  const int32_t count = byte_count(text, length);
  if (count <= 0) return 0;
  std::optional<std::u16string> units = decode(name, text, count);
  return units ? hand_out(*units, wide, wide_size) : 0;
}

int32_t WideCharToMultiByte(uint32_t code_page, uint32_t, const void* wide, int32_t length,
                            char* text, int32_t text_size, const char* default_char,
                            bool* used_default_char) {
  const char* name = converter_name(code_page);
  if (!name) return 0;
  const int32_t count = unit_count(wide, length);
  if (count <= 0) return 0;
  bool used = false;
  const DefaultChar fill{default_char ? *default_char : '?', &used};
  std::optional<std::string> bytes =
      encode(name, read_units(wide, count), code_page == 65001 ? nullptr : &fill);
  if (!bytes) return 0;
  if (used_default_char) *used_default_char = used;
  return hand_out(*bytes, text, text_size);
}

int32_t LCMapStringA(uint32_t locale, uint32_t map_flags, const char* text, int32_t length,
                     char* mapped, int32_t mapped_size) {
  if (locale != kLocaleChinesePrc || map_flags != LCMAP_SIMPLIFIED_CHINESE) return 0;
  const int32_t count = byte_count(text, length);
  if (count <= 0) return 0;
  std::optional<std::string> result = simplified(text, count);
  return result ? hand_out(*result, mapped, mapped_size) : 0;
}

}  // namespace platform::charset
