// Feeds arbitrary replies to the trades refresh's parse: the strip keeping "[", then the lists.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "market/reply_strip.h"
#include "market/trades_refresh.h"
#include "platform/corelib/text_ops.h"

namespace {

using monitor::Text;
using monitor::TextList;

// Every entry is cut from the stripped reply, and no more entries than it has places.
void check_list(const TextList& list, const Text& stripped) {
  FUZZ_CHECK(list.size() <= stripped.size() + 1);
  for (const Text& entry : list) FUZZ_CHECK(entry.size() <= stripped.size());
  // The last 20 entries, or empty texts in front of a shorter list.
  for (int32_t k = 1; k <= 20; ++k) {
    const Text shown = monitor::last_twenty_entry(list, k);
    const auto index = static_cast<int64_t>(list.size()) - 20 + k;
    FUZZ_CHECK(index >= 1 ? shown == list[static_cast<std::size_t>(index - 1)] : shown.empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const Text reply =
      platform::corelib::bytes_as_text(std::string(reinterpret_cast<const char*>(data), size));
  const Text stripped = monitor::strip_reply_keeping_brackets(reply);
  FUZZ_CHECK(stripped.size() <= reply.size());
  FUZZ_CHECK(stripped.find_first_of("\"{}") == Text::npos);

  const monitor::TradeLists lists = monitor::collect_trades(stripped);
  check_list(lists.times, stripped);
  check_list(lists.prices, stripped);
  check_list(lists.quantities, stripped);
  return 0;
}
