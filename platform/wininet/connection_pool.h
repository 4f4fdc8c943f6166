// The process's kept-alive connections: curl multi handles, each holding a connection cache.
#pragma once

#include <curl/curl.h>

namespace platform::wininet {

// A multi handle for one transfer, with the connections the last finished transfers left in it,
// or a new one when every cache is in use. curl does not support sharing one connection cache
// between threads that run at once, so each cache serves one transfer at a time, and a fetch
// after the one before it finds that one's connection.
CURLM* take_connections();

// Hands the cache back for the next transfer; the transfer must have left it.
void give_back_connections(CURLM* multi);

}  // namespace platform::wininet
