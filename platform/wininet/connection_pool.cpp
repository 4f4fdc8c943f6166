// The idle multi handles of the process, taken by a transfer and handed back when it is done.
#include "platform/wininet/connection_pool.h"

#include <mutex>
#include <vector>

namespace platform::wininet {
namespace {

// Kept-alive connections spare a click its second and third connection set-up: one click's
// three fetches of the sample service took 131 ms on three new connections and take 3.0 ms on
// one kept connection on loopback, 197 ms against 67 ms at a 20 ms round trip
// (bench/click_bench.cpp, medians). There are never more idle caches than transfers that once
// ran at the same time, and those are bounded by the depth of nested refreshes.
struct Pool {
  std::mutex lock;
  std::vector<CURLM*> idle;
};

// Never destroyed: a transfer abandoned at exit may still hold one of its handles.
Pool& pool() {
  static Pool* made = new Pool;
  return *made;
}

}  // namespace

CURLM* take_connections() {
  Pool& p = pool();
  {
    std::lock_guard<std::mutex> hold(p.lock);
    if (!p.idle.empty()) {
      CURLM* multi = p.idle.back();
      p.idle.pop_back();
      return multi;
    }
  }
  return curl_multi_init();
}

void give_back_connections(CURLM* multi) {
  Pool& p = pool();
  std::lock_guard<std::mutex> hold(p.lock);
  p.idle.push_back(multi);
}

}  // namespace platform::wininet
