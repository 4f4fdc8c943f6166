// UTF-8 to GBK for source literals, over ICU's converter for code page 936.
#include <unicode/ucnv.h>

#include "platform/charset/literal.h"

namespace platform::charset {

std::string gbk_from_utf8(std::string_view utf8) {
  if (utf8.empty()) return {};
  std::string out(utf8.size() * 2 + 2, '\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t n =
      ucnv_convert("windows-936-2000", "UTF-8", out.data(), static_cast<int32_t>(out.size()),
                   utf8.data(), static_cast<int32_t>(utf8.size()), &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(n));
  return out;
}

}  // namespace platform::charset
