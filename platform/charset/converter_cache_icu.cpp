// The per-thread cache of ICU's converters.
#include <unicode/ucnv_cb.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/charset/converter_cache.h"

namespace platform::charset {
namespace {

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

struct Cached {
  std::string name;
  Converter converter;
};

// ICU's own substitute callback drops the characters that Unicode calls default-ignorable (U+200B,
// U+FEFF, ...) without a trace; the Windows calls write the substitute for those as for any other.
void substitute_every_character(const void*, UConverterFromUnicodeArgs* args, const UChar*, int32_t,
                                UChar32, UConverterCallbackReason reason, UErrorCode* status) {
  if (reason > UCNV_IRREGULAR) return;
  *status = U_ZERO_ERROR;
  ucnv_cbFromUWriteSub(args, 0, status);
}

UConverter* with_shared_rule(UConverter* converter) {
  ucnv_reset(converter);
  ucnv_setFallback(converter, false);
  UErrorCode status = U_ZERO_ERROR;
  ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
  ucnv_setFromUCallBack(converter, substitute_every_character, nullptr, nullptr, nullptr, &status);
  return converter;
}

}  // namespace

// Opening a converter costs as much as a short conversion: a reply of 0.2 KB with a Chinese word
// goes from GBK to UTF-16 in 0.47 us in place of 0.90 us, at 0.65 KB in 1.3 us in place of 1.8 us;
// at 1 MiB the saving is lost in the conversion (bench/gbk_bench). A converter is not safe to
// share between threads, so each thread keeps its own.
UConverter* cached_converter(const char* name) {
  thread_local std::vector<Cached> cache;
  for (Cached& entry : cache) {
    // A caller may have set its own rule for one conversion; the next one gets the shared rule.
    if (entry.name == name) return with_shared_rule(entry.converter.get());
  }
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(name, &status));
  if (U_FAILURE(status)) return nullptr;
  return with_shared_rule(cache.emplace_back(Cached{name, std::move(converter)}).converter.get());
}

}  // namespace platform::charset
