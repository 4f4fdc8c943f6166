// The stalled server: its listener's thread takes the connections, nothing is read or written.
#include "support/stalled_server.h"

#include <unistd.h>

namespace testing_support {

StalledServer::StalledServer()
    : listener_([this](int fd) {
        {
          std::lock_guard lock(mutex_);
          held_.push_back(fd);
        }
        arrived_.notify_all();
      }) {}

StalledServer::~StalledServer() {
  listener_.stop();
  for (int fd : held_) close(fd);
}

int StalledServer::connections() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(held_.size());
}

bool StalledServer::wait_for_connections(int n, std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  // The predicate is checked before sleeping, so connections that came earlier count too.
  return arrived_.wait_for(lock, limit, [&] { return static_cast<int>(held_.size()) >= n; });
}

}  // namespace testing_support
