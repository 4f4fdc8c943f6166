// Conversions of UTF-8 and Big5 texts into GBK through the Windows character-set calls.
#include "text/charset.h"

#include "platform/charset/code_pages.h"
#include "platform/corelib/text_ops.h"

namespace monitor {
namespace {

namespace cs = platform::charset;

constexpr uint32_t kGbk = 936;
constexpr uint32_t kBig5 = 950;

// The units up to the first zero unit. A byte string without one is taken to its last whole unit
// with a zero unit put behind: a call told to read up to the zero unit would run past its end.
ByteString through_zero_unit(const ByteString& wide) {
  std::size_t end = 0;
  while (end + 1 < wide.size() && (wide[end] != '\0' || wide[end + 1] != '\0')) end += 2;
  if (end + 1 < wide.size()) return wide;
  return wide.substr(0, end) + ByteString(2, '\0');
}

}  // namespace

Text utf8_to_gbk(const Text& text) {
  const ByteString wide = multibyte_to_utf16(text);
  return utf16_to_multibyte(wide, kGbk);
}

Text big5_to_simplified_gbk(const Text& text) { return to_simplified_chinese(big5_to_gbk(text)); }

ByteString multibyte_to_utf16(const Text& text, int32_t code_page) {
  const auto cp = static_cast<uint32_t>(code_page);
  const int32_t n = cs::MultiByteToWideChar(cp, 0, text.c_str(), -1, nullptr, 0);
  ByteString wide = zero_bytes(2 * n);
  cs::MultiByteToWideChar(cp, 0, text.c_str(), -1, wide.data(), n);
  return wide;
}

Text utf16_to_multibyte(const ByteString& wide, int32_t code_page) {
  const auto cp = static_cast<uint32_t>(code_page);
  const ByteString units = through_zero_unit(wide);
  const int32_t n = cs::WideCharToMultiByte(cp, 0, units.data(), -1, nullptr, 0, nullptr, nullptr);
  Text buffer = space_text(2 * n);
  cs::WideCharToMultiByte(cp, 0, units.data(), -1, buffer.data(), 2 * n, nullptr, nullptr);
  return platform::corelib::bytes_as_text(buffer);
}

Text big5_to_gbk(const Text& text) {
  const int32_t n = cs::MultiByteToWideChar(kBig5, 0, text.c_str(), -1, nullptr, 0);
  ByteString wide = zero_bytes(2 * n);
  cs::MultiByteToWideChar(kBig5, 0, text.c_str(), -1, wide.data(), n);
  const auto m = static_cast<int32_t>(wide.size() / 2);
  // The first byte of an empty text: a character GBK lacks becomes a NUL and ends the result.
  const Text empty;
  const char* default_char = empty.c_str();
  const int32_t k =
      cs::WideCharToMultiByte(kGbk, 0, wide.data(), m, nullptr, 0, default_char, nullptr);
  Text buffer = space_text(k);
  cs::WideCharToMultiByte(kGbk, 0, wide.data(), m, buffer.data(), k, default_char, nullptr);
  return platform::corelib::bytes_as_text(buffer);
}

Text to_simplified_chinese(const Text& text) {
  const int32_t len = platform::corelib::length(text);
  Text buffer = space_text(len);
  cs::LCMapStringA(cs::kLocaleChinesePrc, cs::LCMAP_SIMPLIFIED_CHINESE, text.c_str(), len,
                   buffer.data(), len);
  return platform::corelib::bytes_as_text(buffer);
}

ByteString zero_bytes(int32_t n) { return platform::corelib::zero_bytes(n); }

Text space_text(int32_t n) { return platform::corelib::spaces(n); }

}  // namespace monitor
