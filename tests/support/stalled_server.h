// A loopback server that takes every connection and never answers, as a stalled service does.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "support/loopback_listener.h"

namespace testing_support {

// Listens on 127.0.0.1, accepts every connection at once and holds it unanswered until the
// server is destroyed; it counts the connections.
class StalledServer {
 public:
  StalledServer();
  ~StalledServer();
  StalledServer(const StalledServer&) = delete;
  StalledServer& operator=(const StalledServer&) = delete;

  int port() const { return listener_.port(); }
  int connections() const;
  // False when fewer than `n` connections have come within `limit`.
  bool wait_for_connections(int n, std::chrono::milliseconds limit);

 private:
  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<int> held_;
  LoopbackListener listener_;
};

}  // namespace testing_support
