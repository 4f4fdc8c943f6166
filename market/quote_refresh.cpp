// The quote refresh: current price, summary, label.
#include "market/quote_refresh.h"

#include "market/controls.h"
#include "market/endpoints.h"
#include "market/refreshes.h"
#include "market/reply_strip.h"
#include "net/fetch.h"
#include "platform/corelib/text_ops.h"
#include "text/random_token.h"
#include "text/text_helpers.h"

namespace monitor {
namespace corelib = platform::corelib;

namespace {

// The circulating amount is this minus the "statdate:" figure.
constexpr double kTotalAmount = 2000000000.0;

// Cuts the value between a key and a following comma. Keys are written without quotes because
// strip_reply has removed them: from "buy:12.5,sell:12.6," the key "buy:" gives "12.5".
Text figure(const Text& reply, const char* key) {
  Text left = key;
  Text right = ",";
  return text_between(reply, left, right);
}

}  // namespace

// Cuts all figures by key first and joins them with the fixed labels afterwards, so the order of
// keys in the reply need not match the order on display.
Text quote_summary(const Text& stripped_reply) {
  static const Text kOpen = "今开："_gbk;
  static const Text kChange = " 涨跌："_gbk;
  static const Text kYearHigh = " 52周最高："_gbk;
  // This label ends the first line, leaves a blank one and opens the next, so the join below adds
  // no line breaks of its own.
  static const Text kIssuedThenBid = " 总发行量：20,000,000KG\r\n\r\n买价："_gbk;
  static const Text kAsk = " 卖价："_gbk;
  static const Text kYearLow = " 52周最低："_gbk;
  static const Text kCirculating = " 流通量："_gbk;
  static const Text kKgThenHigh = "KG\r\n\r\n最高："_gbk;
  static const Text kLow = " 最低："_gbk;
  static const Text kVolume = " 成交量："_gbk;

  Text price = figure(stripped_reply, "price:");
  Text buy = figure(stripped_reply, "buy:");
  Text sell = figure(stripped_reply, "sell:");
  Text max_price = figure(stripped_reply, "maxprice:");
  Text volume = figure(stripped_reply, "volume:");
  Text stat_date = figure(stripped_reply, "statdate:");
  Text year_max_price = figure(stripped_reply, "year_maxprice:");
  Text year_min_price = figure(stripped_reply, "year_minprice:");
  // Only this read has a "," appended, so a "change:" value that ends the reply is still read.
  Text change = figure(stripped_reply + ",", "change:");
  Text min_price = figure(stripped_reply, "minprice:");

  // This is the one figure turned into a number; the others stay text and keep the reply's own
  // digits. A "statdate:" of 500000000 leaves 1500000000.
  Text circulating = corelib::to_text(kTotalAmount - corelib::to_number(stat_date));

  // The quote fuzz target looks for these labels in the same order and wording, so a change here
  // needs the same change there.
  return kOpen + buy + kChange + change + kYearHigh + year_max_price + kIssuedThenBid + price +
         kAsk + sell + kYearLow + year_min_price + kCirculating + circulating + kKgThenHigh +
         max_price + kLow + min_price + kVolume + volume;
}

// The caption is replaced whatever the reply holds: after a failed fetch the labels still stand,
// without the figures cut from the reply.
void refresh_quote() {
  Text url = quote_url_prefix() + random_fraction_text();
  Text reply = corelib::bytes_as_text(fetch_url(url));
  透明标签1.set_caption(quote_summary(strip_reply(reply)));
}

}  // namespace monitor
