// The host, path and port of a fetch's URL.
#include "net/fetch.h"
#include "net/fetch_limit.h"
#include "platform/corelib/text_ops.h"

namespace monitor {
namespace corelib = platform::corelib;

Text url_host(const Text& url) {
  Text host = corelib::replace_every(url, "https://", "", 0, std::nullopt, true);
  host = corelib::replace_every(host, "http://", "", 0, std::nullopt, true);
  int32_t slash = corelib::find(host, "/");
  if (slash != -1) host = corelib::first_bytes(host, slash - 1);
  int32_t colon = corelib::find(host, ":");
  if (colon != -1) host = corelib::first_bytes(host, colon - 1);
  return corelib::to_lower(host);
}

Text url_path(const Text& url) {
  int32_t host_at = corelib::find(url, url_host(url), 1, true);
  int32_t slash = corelib::find(url, "/", host_at);
  if (slash == -1) return "/";
  return corelib::last_bytes(url, corelib::length(url) - slash + 1);
}

int32_t url_port(const Text& url) {
  int32_t slash = corelib::find(url, "/", 8);
  Text authority =
      slash == -1 ? corelib::drop_first_bytes(url, 7) : corelib::bytes_from(url, 8, slash - 8);
  int32_t colon = corelib::find(authority, ":");
  Text port = colon == -1 ? Text("80") : corelib::drop_first_bytes(authority, colon);
  return truncate_to_int32(corelib::to_number(port));
}

}  // namespace monitor
