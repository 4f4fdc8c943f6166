// GBK to and from Qt strings over ICU's converter for code page 936.
#include <unicode/ucnv.h>

#include <memory>

#include "platform/ui/gbk_qstring.h"

namespace platform::ui {
namespace {

constexpr char kCodePage936[] = "windows-936-2000";

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};

std::unique_ptr<UConverter, ConverterCloser> open_converter() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(kCodePage936, &status));
  if (U_FAILURE(status)) return nullptr;
  // Same substitute as the literal conversion, so a lost character reads as "?".
  ucnv_setSubstChars(converter.get(), "?", 1, &status);
  return converter;
}

}  // namespace

QString qstring_from_gbk(const std::string& gbk) {
  if (gbk.empty()) return {};
  auto converter = open_converter();
  if (!converter) return {};
  // One GBK byte never gives more than one UTF-16 unit.
  QString out(static_cast<qsizetype>(gbk.size()), QChar());
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(out.data()),
                            static_cast<int32_t>(out.size()), gbk.data(),
                            static_cast<int32_t>(gbk.size()), &status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) return {};
  out.resize(n);
  return out;
}

std::string gbk_from_qstring(const QString& text) {
  if (text.isEmpty()) return {};
  auto converter = open_converter();
  if (!converter) return {};
  std::string out(static_cast<std::size_t>(text.size()) * 2, '\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = ucnv_fromUChars(converter.get(), out.data(), static_cast<int32_t>(out.size()),
                              reinterpret_cast<const UChar*>(text.utf16()),
                              static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) return {};
  out.resize(static_cast<std::size_t>(n));
  return out;
}

}  // namespace platform::ui
