// The website address is a build setting.
#include "app/website.h"

namespace monitor {

const char kWebsiteAddress[] = MARKET_WEBSITE_URL;

}  // namespace monitor
