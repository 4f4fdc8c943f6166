// The stalled server over plain sockets: one thread accepts, nothing is ever read or written.
#include "support/stalled_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

StalledServer::StalledServer(std::function<void(int)> on_connection)
    : on_connection_(std::move(on_connection)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      ::listen(listener_, 128) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
      ::pipe2(wake_, O_CLOEXEC) != 0) {
    throw std::runtime_error("stalled server: no loopback listener");
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

StalledServer::~StalledServer() {
  (void)::write(wake_[1], "x", 1);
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
    if (on_connection_) on_connection_(count);
  }
}

}  // namespace testing_support
