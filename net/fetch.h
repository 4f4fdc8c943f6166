// The web fetch: one address fetched on a worker thread while the window stays responsive.
#pragma once

#include <cstdint>
#include <optional>

#include "text/text.h"

namespace monitor {

struct FetchSettings {
  int32_t method = 0;  // 1: POST; anything else: GET
  Text proxy;
  Text extra_headers;
  ByteString body;
  Text cookies;
  std::optional<int32_t> 超时返回;       // seconds; not given: 60
  Text* response_headers = nullptr;      // written only when given
  int32_t decoding = 0;                  // 1: from UTF-8; 2: from Big5 to simplified GBK
  Text* returned_cookies = nullptr;      // written only when given
  std::optional<bool> follow_redirects;  // not given: true
};

// The reply body of `url` (completed with "http://" in the caller's variable when it names no
// scheme), whatever its status; empty when nothing could be fetched, and the time-out message
// when the exchange was not seen to end within the limit.
ByteString fetch_url(Text& url, const FetchSettings& settings = {});

// The host of the URL in lower case, without scheme, path or port.
Text url_host(const Text& url);
// The URL from the first "/" behind the first occurrence of its host, or "/".
Text url_path(const Text& url);
// The port an "http://" URL names, or 80.
int32_t url_port(const Text& url);

}  // namespace monitor
