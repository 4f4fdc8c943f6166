// A TCP relay on 127.0.0.1 that holds back each direction of every connection by a set time.
#pragma once

#include <atomic>
#include <chrono>

#include "support/loopback_listener.h"

namespace bench_support {

// Forwards each connection it accepts to 127.0.0.1:`to_port`; every piece read in either
// direction goes on once the delay has passed since it came. Never stops: it lives as long as
// the benchmark program.
class DelayRelay {
 public:
  explicit DelayRelay(int to_port);

  int port() const { return listener_.port(); }
  // Takes effect for the pieces that come from now on, on kept connections too.
  void set_delay(std::chrono::milliseconds delay) { delay_ms_ = static_cast<int>(delay.count()); }
  // The connections accepted so far: each one a TCP and, over TLS, a handshake.
  int connections() const { return connections_; }

 private:
  int to_port_;
  std::atomic<int> delay_ms_ = 0;
  std::atomic<int> connections_ = 0;
  testing_support::LoopbackListener listener_;
};

}  // namespace bench_support
