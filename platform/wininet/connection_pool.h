// The process's kept-alive connections: curl multi handles, each holding a connection cache.
#pragma once

#include <curl/curl.h>

#include <vector>

namespace platform::wininet {

// A multi handle with the sockets of the connections in its cache, which curl opens and closes
// through the callbacks of open_sockets_through.
struct ConnectionCache {
  CURLM* multi = nullptr;
  std::vector<curl_socket_t> sockets;
};

// A cache for one transfer, with the connections the last finished transfers left in it, or a
// new one when every cache is in use. curl does not support sharing one connection cache between
// threads that run at once, so each cache serves one transfer at a time, and a fetch after the
// one before it finds that one's connection. Every kept connection in it is idle and clean: one
// with bytes waiting, or closed by the peer, would hand the next request a reply that is not its
// own (curl takes a TLS connection with bytes waiting for alive), so a cache that holds one is
// closed and a new one given in its place.
ConnectionCache* take_connections();

// Has curl open and close the sockets of `easy` through `cache`.
void open_sockets_through(CURL* easy, ConnectionCache& cache);

// Hands the cache back for the next transfer; the transfer must have left it.
void give_back_connections(ConnectionCache* cache);

// Closes the cache's connections and frees it.
void close_connections(ConnectionCache* cache);

}  // namespace platform::wininet
