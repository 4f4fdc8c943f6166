// Feeds arbitrary replies to the quote refresh's parse: the strip, then the summary.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "market/quote_refresh.h"
#include "market/reply_strip.h"
#include "platform/corelib/text_ops.h"

namespace {

using monitor::Text;
using monitor::literals::operator""_gbk;

// The summary's fixed pieces, in the order in which they stand in it.
const Text kPieces[] = {"今开："_gbk,      " 涨跌："_gbk,
                        " 52周最高："_gbk, " 总发行量：20,000,000KG\r\n\r\n买价："_gbk,
                        " 卖价："_gbk,     " 52周最低："_gbk,
                        " 流通量："_gbk,   "KG\r\n\r\n最高："_gbk,
                        " 最低："_gbk,     " 成交量："_gbk};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const Text reply =
      platform::corelib::bytes_as_text(std::string(reinterpret_cast<const char*>(data), size));
  const Text stripped = monitor::strip_reply(reply);
  FUZZ_CHECK(stripped.size() <= reply.size());
  FUZZ_CHECK(stripped.find_first_of("\"{}[]") == Text::npos);

  // Whatever the reply holds, every label stands in the summary, in order, and it starts with
  // the first; leftmost matching finds them whenever they stand in that order at all.
  const Text summary = monitor::quote_summary(stripped);
  FUZZ_CHECK(summary.compare(0, kPieces[0].size(), kPieces[0]) == 0);
  std::size_t from = 0;
  for (const Text& piece : kPieces) {
    const std::size_t at = summary.find(piece, from);
    FUZZ_CHECK(at != Text::npos);
    from = at + piece.size();
  }
  return 0;
}
