// The trading service's three endpoints, on the API host the build names.
#include "market/endpoints.h"

namespace monitor {
namespace {

const Text kApiBase = "https://" MARKET_API_HOST;

}  // namespace

Text quote_url_prefix() { return kApiBase + "/index.php/transaction/get_current_price?rand="; }

Text market_overview_url() { return kApiBase + "/index.php/transaction/get_market_overview"; }

Text top_five_url_prefix() { return kApiBase + "/index.php/merchandise/get_stat_top_five?rand="; }

}  // namespace monitor
