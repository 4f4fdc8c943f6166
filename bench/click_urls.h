// The three addresses one click fetches, with a fixed token where the program draws a random one.
#pragma once

#include <array>

#include "market/endpoints.h"

namespace bench_support {

inline std::array<monitor::Text, 3> click_urls() {
  return {monitor::quote_url_prefix() + "0.5", monitor::market_overview_url(),
          monitor::top_five_url_prefix() + "0.5"};
}

}  // namespace bench_support
