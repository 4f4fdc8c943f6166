// The three refreshes that one click on the refresh button runs, in this order.
#pragma once

namespace monitor {

// Fetches the current price and sets the quote summary as the caption of 透明标签1.
void refresh_quote();
// Fetches the market overview and shows its last 20 trades in 超级列表框1 and 曲线图控件1.
void refresh_trades_and_chart();
// Fetches the top five and fills 列表框1 with the order book and the deals.
void refresh_order_book();

}  // namespace monitor
