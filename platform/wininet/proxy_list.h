// The proxy list of a root handle read into the proxies of its http and https requests.
#pragma once

#include <optional>
#include <string>

namespace platform::wininet {

// A proxy as curl takes it ("http://host:port"); nullopt: the request goes direct.
struct ProxyRoads {
  std::optional<std::string> http, https;
};

// Entries are separated by spaces or ";": "http=host:port" and "https=host:port" name the proxy
// of one scheme, a bare "host:port" that of both; a name may carry "http://". Nullopt for a list
// that names no http proxy, names a proxy of another kind, or holds CR or LF.
std::optional<ProxyRoads> read_proxy_list(const std::string& list);

}  // namespace platform::wininet
