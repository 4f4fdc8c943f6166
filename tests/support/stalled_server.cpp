// The stalled server over plain sockets: one thread accepts, nothing is ever read or written.
#include "support/stalled_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "support/server_connection.h"

namespace testing_support {

// Accepts connections on one thread and keeps their descriptors in held_, whose size is the
// connection count. The constructor opens the listener and the wake pipe before the thread that
// polls both starts. The destructor writes to the pipe to end that thread.
StalledServer::StalledServer(std::function<void(int)> on_connection)
    : on_connection_(std::move(on_connection)) {
  listener_ = listen_on_loopback(port_);
  if (::pipe2(wake_, O_CLOEXEC) != 0) throw std::runtime_error("stalled server not started");
  thread_ = std::thread([this] { serve(); });
}

StalledServer::~StalledServer() {
  (void)::write(wake_[1], "x", 1);
  // Joined before the closing: after this nothing else adds to held_, so it can be walked without
  // the lock.
  thread_.join();
  for (int fd : held_) ::close(fd);
  ::close(listener_);
  ::close(wake_[0]);
  ::close(wake_[1]);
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

void StalledServer::serve() {
  for (;;) {
    pollfd waits[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(waits, 2, -1) < 0 || (waits[1].revents & POLLIN)) return;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    int count = 0;
    {
      std::lock_guard lock(mutex_);
      held_.push_back(connection);
      count = static_cast<int>(held_.size());
    }
    arrived_.notify_all();
    // Called with the mutex released, so the callback may itself call connections().
    if (on_connection_) on_connection_(count);
  }
}

}  // namespace testing_support
