// The idle multi handles of the process, taken by a transfer and handed back when it is done.
#include "platform/wininet/connection_pool.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <new>

namespace platform::wininet {
namespace {

// Kept-alive connections spare a click its second and third connection set-up: one click's
// three fetches of the sample service took 131 ms on three new connections and take 3.0 ms on
// one kept connection on loopback, 197 ms against 67 ms at a 20 ms round trip
// (bench/click_bench.cpp, medians). There are never more idle caches than transfers that once
// ran at the same time, and those are bounded by the depth of nested refreshes.
struct Pool {
  std::mutex lock;
  std::vector<ConnectionCache*> idle;
};

// Never destroyed: a transfer abandoned at exit may still hold one of its handles.
Pool& pool() {
  static Pool* made = new Pool;
  return *made;
}

ConnectionCache* new_cache() {
  CURLM* multi = curl_multi_init();
  return multi ? new ConnectionCache{multi, {}} : nullptr;
}

// Nothing to read and no end from the peer: at the TCP level, where the encrypted bytes of a
// TLS connection wait too, its close_notify among them.
bool idle_and_clean(const ConnectionCache& cache) {
  return std::all_of(cache.sockets.begin(), cache.sockets.end(), [](curl_socket_t socket) {
    pollfd wait{socket, POLLIN, 0};
    return poll(&wait, 1, 0) == 0;
  });
}

curl_socket_t open_socket(void* cache, curlsocktype, curl_sockaddr* address) {
  curl_socket_t socket = ::socket(address->family, address->socktype, address->protocol);
  if (socket == CURL_SOCKET_BAD) return socket;
  // No exception may pass through curl: a socket that cannot be noted is not opened.
  try {
    static_cast<ConnectionCache*>(cache)->sockets.push_back(socket);
  } catch (const std::bad_alloc&) {
    close(socket);
    return CURL_SOCKET_BAD;
  }
  return socket;
}

int close_socket(void* cache, curl_socket_t socket) {
  std::erase(static_cast<ConnectionCache*>(cache)->sockets, socket);
  return close(socket);
}

}  // namespace

ConnectionCache* take_connections() {
  ConnectionCache* cache = nullptr;
  {
    Pool& p = pool();
    std::lock_guard<std::mutex> hold(p.lock);
    if (!p.idle.empty()) {
      cache = p.idle.back();
      p.idle.pop_back();
    }
  }
  if (cache && idle_and_clean(*cache)) return cache;
  if (cache) close_connections(cache);
  return new_cache();
}

void open_sockets_through(CURL* easy, ConnectionCache& cache) {
  curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, open_socket);
  curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, &cache);
  curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, close_socket);
  curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, &cache);
}

void give_back_connections(ConnectionCache* cache) {
  Pool& p = pool();
  std::lock_guard<std::mutex> hold(p.lock);
  p.idle.push_back(cache);
}

void close_connections(ConnectionCache* cache) {
  curl_multi_cleanup(cache->multi);
  delete cache;
}

}  // namespace platform::wininet
