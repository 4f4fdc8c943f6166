// Realistic replies of the three endpoints, grown to a given size.
#pragma once

#include <cstddef>
#include <string>

namespace bench_support {

std::string current_price_reply(std::size_t size);
std::string market_overview_reply(std::size_t size);
std::string top_five_reply(std::size_t size);

}  // namespace bench_support
