// ASCII letter case only: the texts compared are names and schemes, never the user's text.
#include "platform/wininet/ascii_case.h"

namespace platform::wininet {
namespace {

char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string lower(std::string s) {
  for (char& c : s) c = fold(c);
  return s;
}

bool starts_with_folded(const std::string& s, const std::string& lower_prefix) {
  return lower(s.substr(0, lower_prefix.size())) == lower_prefix;
}

}  // namespace platform::wininet
