// Feeds arbitrary bytes to every character-set conversion.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "platform/corelib/text_ops.h"
#include "text/charset.h"

namespace {

using monitor::ByteString;
using monitor::Text;

// The code pages the program knows, and now and then one it does not.
int32_t pick_code_page(FuzzedDataProvider& input) {
  constexpr int32_t known[] = {0, 65001, 936, 950};
  const auto choice = input.ConsumeIntegralInRange<std::size_t>(0, 4);
  return choice < 4 ? known[choice] : input.ConsumeIntegral<int32_t>();
}

bool holds_nul(const Text& text) { return text.find('\0') != Text::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int32_t code_page = pick_code_page(input);
  const ByteString bytes = input.ConsumeRemainingBytesAsString();
  const Text text = platform::corelib::bytes_as_text(bytes);

  // Every UTF-8 sequence gives at most one GBK character of no more bytes.
  const Text gbk = monitor::utf8_to_gbk(text);
  FUZZ_CHECK(gbk.size() <= text.size());
  FUZZ_CHECK(!holds_nul(gbk));

  FUZZ_CHECK(monitor::to_simplified_chinese(text).size() == text.size());
  FUZZ_CHECK(!holds_nul(monitor::big5_to_gbk(text)));
  FUZZ_CHECK(!holds_nul(monitor::big5_to_simplified_gbk(text)));

  // The wide form is whole units ending in the zero unit, or nothing for an unknown code page.
  const ByteString wide = monitor::multibyte_to_utf16(text, code_page);
  FUZZ_CHECK(wide.size() % 2 == 0);
  FUZZ_CHECK(wide.empty() || wide.compare(wide.size() - 2, 2, ByteString(2, '\0')) == 0);
  FUZZ_CHECK(!holds_nul(monitor::utf16_to_multibyte(wide, code_page)));

  // Arbitrary units, odd lengths and missing zero units included.
  FUZZ_CHECK(!holds_nul(monitor::utf16_to_multibyte(bytes, code_page)));
  return 0;
}
