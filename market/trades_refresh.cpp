// The trades refresh: market overview, the trades list and the price curve.
#include "market/trades_refresh.h"

#include "market/controls.h"
#include "market/endpoints.h"
#include "market/list_entry.h"
#include "market/refreshes.h"
#include "market/reply_strip.h"
#include "net/fetch.h"
#include "platform/corelib/text_ops.h"
#include "text/marker_extraction.h"

namespace monitor {
namespace corelib = platform::corelib;

namespace {

// Fetches the market overview, cuts it into lists of times, prices and quantities, and shows the
// last 20 of each as table rows and curve points. Nothing links the lists but position, counted
// from the end of each, so one k picks the parts of one row.
constexpr int32_t kShown = 20;
constexpr int32_t kCurveLineWidth = 2;

}  // namespace

TradeLists collect_trades(const Text& stripped_reply) {
  TradeLists lists;
  // From " 10:30:00,price:" this takes "10:30:00".
  extract_all_between(stripped_reply, " ", ",pr", lists.times);
  extract_all_between(stripped_reply, "price:", ",min", lists.prices);
  extract_all_between(stripped_reply, "mineral:", ",", lists.quantities);
  return lists;
}

Text last_twenty_entry(const TextList& list, int32_t k) {
  // With 50 entries, k = 1 reads entry 31 and k = 20 reads entry 50. With 5 entries, k = 1 gives
  // -14, which list_entry answers with empty text.
  return list_entry(list, static_cast<int64_t>(list.size()) - kShown + k);
}

void refresh_trades_and_chart() {
  超级列表框1.remove_all_rows();
  Text url = market_overview_url();
  Text reply = corelib::bytes_as_text(fetch_url(url));
  TradeLists lists = collect_trades(strip_reply_keeping_brackets(reply));
  // Without prices the chart keeps its points, though the rows are already gone.
  if (lists.prices.empty()) return;

  曲线图控件1.set_point_count(kShown);
  曲线图控件1.set_line_width(kCurveLineWidth);
  for (int32_t k = 1; k <= kShown; ++k) {
    Text price = last_twenty_entry(lists.prices, k);
    Text time = last_twenty_entry(lists.times, k);
    int32_t row = 超级列表框1.append_row();
    超级列表框1.set_cell(row, 0, price);
    超级列表框1.set_cell(row, 1, time);
    超级列表框1.set_cell(row, 2, last_twenty_entry(lists.quantities, k));
    // Points count from 0 and k from 1, so the loop fills points 0 to 19.
    曲线图控件1.set_selected_point(k - 1);
    曲线图控件1.set_curve(0);
    曲线图控件1.set_value(corelib::to_number(price));
    曲线图控件1.set_label(time);
  }
}

}  // namespace monitor
