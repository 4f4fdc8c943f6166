// The per-thread cache of ICU's converters.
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

}  // namespace

// Opening a converter costs as much as a short conversion: a reply of 0.2 KB with a Chinese word
// goes from GBK to UTF-16 in 0.47 us in place of 0.90 us, at 0.65 KB in 1.3 us in place of 1.8 us;
// at 1 MiB the saving is lost in the conversion (bench/gbk_bench). A converter is not safe to
// share between threads, so each thread keeps its own.
UConverter* cached_converter(const char* name) {
  thread_local std::vector<Cached> cache;
  for (Cached& entry : cache) {
    if (entry.name == name) {
      // A caller may have set its own rule for one conversion; the next one gets the shared rule.
      UConverter* converter = entry.converter.get();
      ucnv_reset(converter);
      ucnv_setFallback(converter, false);
      UErrorCode status = U_ZERO_ERROR;
      ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr,
                          &status);
      ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr,
                            &status);
      return converter;
    }
  }
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(name, &status));
  if (U_FAILURE(status)) return nullptr;
  return cache.emplace_back(Cached{name, std::move(converter)}).converter.get();
}

}  // namespace platform::charset
