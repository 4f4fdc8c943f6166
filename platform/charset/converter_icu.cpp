// ICU's converters, opened with the one substitution rule.
#include <unicode/ucnv_cb.h>

#include "platform/charset/converter.h"

namespace platform::charset {
namespace {

// ICU's own substitute callback drops the characters that Unicode calls default-ignorable (U+200B,
// U+FEFF, ...) without a trace; the Windows calls write the substitute for those as for any other.
void substitute_every_character(const void*, UConverterFromUnicodeArgs* args, const UChar*, int32_t,
                                UChar32, UConverterCallbackReason reason, UErrorCode* status) {
  if (reason > UCNV_IRREGULAR) return;
  *status = U_ZERO_ERROR;
  ucnv_cbFromUWriteSub(args, 0, status);
}

}  // namespace

Converter open_converter(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(name, &status));
  if (U_FAILURE(status)) return nullptr;
  ucnv_setFromUCallBack(converter.get(), substitute_every_character, nullptr, nullptr, nullptr,
                        &status);
  return converter;
}

}  // namespace platform::charset
