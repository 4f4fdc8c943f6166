// The trading service's three endpoints.
#pragma once

#include "text/text.h"

namespace monitor {

// The current price; the caller appends a random token to this "?rand=" query.
Text quote_url_prefix();
// The market overview, without a query.
Text market_overview_url();
// The five best levels and the latest deals; the caller appends a random token.
Text top_five_url_prefix();

}  // namespace monitor
