// The software's website, opened by two menu items and the banner.
#pragma once

namespace monitor {

extern const char kWebsiteAddress[];

}  // namespace monitor
