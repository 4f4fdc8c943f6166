// Placeholders until the refreshes land; each does nothing.
#include "market/refreshes.h"

namespace monitor {

void refresh_quote() {}
void refresh_trades_and_chart() {}
void refresh_order_book() {}

}  // namespace monitor
