// A loopback server that takes every connection and never answers, as a stalled service does.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace testing_support {

// Listens on 127.0.0.1, accepts every connection at once and holds it unanswered until the
// server is destroyed; it counts the connections.
class StalledServer {
 public:
  // `on_connection(n)` runs on the server's thread as it takes connection n, counted from 1.
  explicit StalledServer(std::function<void(int)> on_connection = {});
  ~StalledServer();
  StalledServer(const StalledServer&) = delete;
  StalledServer& operator=(const StalledServer&) = delete;

  int port() const { return port_; }
  int connections() const;
  // False when fewer than `n` connections have come within `limit`.
  bool wait_for_connections(int n, std::chrono::milliseconds limit);

 private:
  void serve();

  std::function<void(int)> on_connection_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<int> held_;
  std::thread thread_;
};

}  // namespace testing_support
