// Letter case of ASCII texts, as HTTP names and schemes compare.
#pragma once

#include <string>

namespace platform::wininet {

std::string lower(std::string s);

bool starts_with_folded(const std::string& s, const std::string& lower_prefix);

}  // namespace platform::wininet
