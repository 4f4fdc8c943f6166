// Feeds arbitrary replies to the order-book refresh's parse: the strip, then the list items.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "market/order_book_refresh.h"
#include "market/reply_strip.h"
#include "platform/corelib/text_ops.h"

namespace {

using monitor::Text;
using monitor::literals::operator""_gbk;

bool starts_with(const Text& text, const Text& start) {
  return text.compare(0, start.size(), start) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const Text kBookHeading = "五档盘口"_gbk;
  static const Text kDealsHeading = "实时交易"_gbk;
  static const Text kSell = "卖"_gbk;
  static const Text kBuy = "买"_gbk;

  const Text reply =
      platform::corelib::bytes_as_text(std::string(reinterpret_cast<const char*>(data), size));
  const Text stripped = monitor::strip_reply(reply);
  FUZZ_CHECK(stripped.size() <= reply.size());
  FUZZ_CHECK(stripped.find_first_of("\"{}[") == Text::npos);

  // Nothing, the book alone, or the book and the deals, each with its headings and gaps.
  const monitor::TextList items = monitor::order_book_items(stripped);
  FUZZ_CHECK(items.empty() || items.size() == 14 || items.size() == 21);
  if (items.empty()) return 0;
  FUZZ_CHECK(items[0] == kBookHeading);
  FUZZ_CHECK(items[1].empty() && items[7].empty() && items[13].empty());
  for (int level = 1; level <= 5; ++level) {
    const Text number = " (" + std::to_string(level) + ")  ";
    FUZZ_CHECK(starts_with(items[7 - level], kSell + number));
    FUZZ_CHECK(starts_with(items[7 + level], kBuy + number));
  }
  if (items.size() == 21) {
    FUZZ_CHECK(items[14] == kDealsHeading);
    FUZZ_CHECK(items[15].empty());
  }
  return 0;
}
