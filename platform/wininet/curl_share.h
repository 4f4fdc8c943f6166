// The curl share of the process: its cookie store, TLS sessions and name lookups.
#pragma once

#include <curl/curl.h>

namespace platform::wininet {

// The cookie store, TLS sessions and name lookups of the requests that take part in the cookie
// store; a request kept out of it takes no share, since curl turns on the cookies of every request
// on a share that holds them. The connections themselves are kept in the pool of connection_pool.h.
CURLSH* process_share();

}  // namespace platform::wininet
