// The order-book refresh: top five, the order book and the deals in the list box.
#include "market/order_book_refresh.h"

#include "market/controls.h"
#include "market/endpoints.h"
#include "market/list_entry.h"
#include "market/refreshes.h"
#include "market/reply_strip.h"
#include "net/fetch.h"
#include "platform/corelib/text_ops.h"
#include "text/marker_extraction.h"
#include "text/random_token.h"
#include "text/text_helpers.h"

namespace monitor {
namespace corelib = platform::corelib;

namespace {

// Fetches the top-five reply, strips it and cuts it by text markers into the lines of the list
// box. order_book_items does the cutting and touches no control; refresh_order_book clears the
// box, feeds it the stripped reply and appends what comes back. The book comes first and the deals
// follow only when they are complete.
constexpr std::size_t kBookLevels = 10;
constexpr std::size_t kDeals = 5;
const Text kSeparator = "  ";
const Text kEndMark = "@@@@@";

}  // namespace

TextList order_book_items(const Text& stripped_reply) {
  static const Text kBookHeading = "五档盘口"_gbk;
  static const Text kDealsHeading = "实时交易"_gbk;
  static const Text kSell = "卖"_gbk;
  static const Text kBuy = "买"_gbk;

  Text no_marker;
  Text deal_time = "deal_time";
  Text book = text_between(stripped_reply, no_marker, deal_time);
  Text deal = "deal";
  Text end_mark = kEndMark;
  // The end mark is appended to give this cut a right marker behind the last deal.
  Text deals = text_between(stripped_reply + kEndMark, deal, end_mark);

  TextList book_prices, book_quantities, deal_times, deal_prices, deal_quantities;
  extract_all_between(book, "price:", ",mi", book_prices);
  extract_all_between(book, "mineral:", ",", book_quantities);
  extract_all_between(deals, "deal_time:", ",pri", deal_times);
  extract_all_between(deals, "price:", ",min", deal_prices);
  extract_all_between(deals, "mineral:", ",", deal_quantities);

  TextList items;
  // Only the price count decides whether there is a book; a missing quantity becomes empty text
  // through list_entry.
  if (book_prices.size() != kBookLevels) return items;
  auto level = [&](const Text& side, std::size_t number, std::size_t k) {
    items.push_back(side + " (" + std::to_string(number) + ")  " + list_entry(book_prices, k) +
                    kSeparator + list_entry(book_quantities, k));
  };
  items.push_back(kBookHeading);
  items.emplace_back();
  // Sell 5 reads entry 10 and sell 1 reads entry 6. The unsigned counter stops at 0, before it
  // could wrap.
  for (std::size_t number = 5; number >= 1; --number) level(kSell, number, number + 5);
  items.emplace_back();
  // Buy 1 reads entry 5 and buy 5 reads entry 1, so from top to bottom the book shows the reply's
  // entries from 10 down to 1.
  for (std::size_t number = 1; number <= 5; ++number) level(kBuy, number, 6 - number);
  items.emplace_back();

  // The book stands without the deals: 1 heading, 3 gaps and 10 levels make the 14 items returned
  // here.
  if (deal_times.size() != kDeals) return items;
  items.push_back(kDealsHeading);
  items.emplace_back();
  for (std::size_t k = 1; k <= kDeals; ++k) {
    items.push_back(list_entry(deal_times, k) + kSeparator + list_entry(deal_prices, k) +
                    kSeparator + list_entry(deal_quantities, k));
  }
  return items;
}

void refresh_order_book() {
  // Clearing comes before the fetch, so a reply without ten prices leaves the box empty instead of
  // showing old levels.
  列表框1.remove_all();
  Text url = top_five_url_prefix() + random_fraction_text();
  Text reply = corelib::bytes_as_text(fetch_url(url));
  for (const Text& item : order_book_items(strip_reply(reply))) 列表框1.append(item);
}

}  // namespace monitor
