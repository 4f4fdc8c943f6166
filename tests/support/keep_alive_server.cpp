// The kept-alive loopback server: an accepting thread and one thread for each connection.
#include "support/keep_alive_server.h"

#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

#include "support/server_connection.h"

namespace testing_support {

// Accepts connections on one thread and answers the requests of each on another. The mutex guards
// the counts, requests and open sockets shared with the test; the responder runs outside it and
// may be called by several threads at once. Destruction begins with a byte in the wake pipe, which
// the accepting loop and the connections are given to watch.
KeepAliveServer::KeepAliveServer(Responder responder, LoopbackServer::Tls tls)
    : responder_(std::move(responder)) {
  std::signal(SIGPIPE, SIG_IGN);
  if (tls == LoopbackServer::Tls::test_certificate) tls_context_ = test_tls_context();
  listener_ = listen_on_loopback(port_);
  if (pipe(wake_) != 0) throw std::runtime_error("loopback server not started");
  accept_thread_ = std::thread([this] { accept_connections(); });
}

KeepAliveServer::~KeepAliveServer() {
  (void)!::write(wake_[1], "x", 1);
  // Once this thread has ended, nothing adds to connection_threads_, so the loop below can walk it
  // without the lock.
  accept_thread_.join();
  for (std::thread& thread : connection_threads_) thread.join();
  close(listener_);
  close(wake_[0]);
  close(wake_[1]);
  if (tls_context_) SSL_CTX_free(static_cast<SSL_CTX*>(tls_context_));
}

int KeepAliveServer::connections() const {
  std::lock_guard lock(mutex_);
  return accepted_;
}

std::vector<ReceivedRequest> KeepAliveServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<int> KeepAliveServer::request_connections() const {
  std::lock_guard lock(mutex_);
  return request_connections_;
}

// A shut-down socket wakes its connection's thread, which then closes it; numbers taken out of
// the open set are not counted as the client's closes.
void KeepAliveServer::close_connections() {
  std::lock_guard lock(mutex_);
  for (const auto& [number, fd] : open_) shutdown(fd, SHUT_RDWR);
  open_.clear();
}

void KeepAliveServer::wait_for_client_closes(int count) {
  std::unique_lock lock(mutex_);
  // The count runs from the server's start, so closes that came before this call are included.
  client_closed_.wait(lock, [&] { return client_closes_ >= count; });
}

void KeepAliveServer::accept_connections() {
  for (;;) {
    pollfd waits[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (poll(waits, 2, -1) < 0 || (waits[1].revents & POLLIN)) return;
    int fd = accept(listener_, nullptr, nullptr);
    if (fd < 0) continue;
    set_no_delay(fd);
    std::lock_guard lock(mutex_);
    int number = ++accepted_;
    // Entered before the thread starts, so serve finds its number to erase.
    open_[number] = fd;
    connection_threads_.emplace_back([this, fd, number] { serve(fd, number); });
  }
}

void KeepAliveServer::serve(int fd, int number) {
  Connection connection(fd, static_cast<SSL_CTX*>(tls_context_), wake_[0]);
  while (!connection.failed()) {
    std::optional<ReceivedRequest> request = read_request(connection, -1);
    if (!request) break;
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(*request);
      request_connections_.push_back(number);
    }
    std::optional<std::string> answer = responder_(*request);
    if (!answer) {
      char buffer[256];
      while (connection.read(buffer, sizeof buffer, -1) > 0) {
      }
      break;
    }
    connection.write(*answer);
  }
  // The number leaves the open set before the connection goes out of scope, so close_connections
  // cannot shut down a descriptor that has been closed and reused.
  std::lock_guard lock(mutex_);
  if (open_.erase(number) == 1) ++client_closes_;
  client_closed_.notify_all();
}

std::string kept_response(const std::string& status, const std::vector<std::string>& headers,
                          const std::string& body) {
  // The last argument is the only difference from http_response, which passes true.
  return response_text(status, headers, body, false);
}

}  // namespace testing_support
