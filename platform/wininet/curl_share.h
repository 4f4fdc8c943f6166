// The curl shares of the process: its cookie store, TLS sessions and name lookups.
#pragma once

#include <curl/curl.h>

namespace platform::wininet {

// The share for a request that takes part in the cookie store, or for one kept out of it. Both
// keep TLS sessions and name lookups between the requests of the process; the connections
// themselves are kept in the pool of connection_pool.h. A request kept out of the
// cookie store needs a share of its own: curl turns on the cookies of every request on a share
// that holds them.
CURLSH* request_share(bool cookies);

}  // namespace platform::wininet
