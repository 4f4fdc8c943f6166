// Reading a proxy list entry by entry; only HTTP proxies are spoken.
#include "platform/wininet/proxy_list.h"

#include <sstream>

#include "platform/wininet/ascii_case.h"

namespace platform::wininet {
namespace {

std::optional<std::string> proxy_url(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (starts_with_folded(name, "http://")) return name;
  if (name.find("://") != std::string::npos) return std::nullopt;
  return "http://" + name;
}

// One word of an entry; false when it names no usable proxy.
bool read_word(const std::string& word, ProxyRoads& roads) {
  std::size_t equals = word.find('=');
  std::string scheme = equals == std::string::npos ? "" : lower(word.substr(0, equals));
  std::optional<std::string> url =
      proxy_url(equals == std::string::npos ? word : word.substr(equals + 1));
  if (!url) return false;
  if (scheme.empty() || scheme == "http") roads.http = url;
  if (scheme.empty() || scheme == "https") roads.https = url;
  return true;
}

}  // namespace

std::optional<ProxyRoads> read_proxy_list(const std::string& list) {
  if (list.find_first_of("\r\n") != std::string::npos) return std::nullopt;
  ProxyRoads roads;
  std::istringstream entries(list);
  std::string entry;
  while (std::getline(entries, entry, ';')) {
    std::istringstream words(entry);
    std::string word;
    while (words >> word) {
      if (!read_word(word, roads)) return std::nullopt;
    }
  }
  if (!roads.http) return std::nullopt;
  return roads;
}

}  // namespace platform::wininet
