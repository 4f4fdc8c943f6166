// The kept-alive loopback server: an accepting thread and one thread for each connection.
#include "support/keep_alive_server.h"

#include "support/server_connection.h"

namespace testing_support {

KeepAliveServer::KeepAliveServer(Responder responder, LoopbackServer::Tls tls)
    : responder_(std::move(responder)),
      tls_context_(test_tls_context(tls == LoopbackServer::Tls::test_certificate)),
      listener_([this](int fd) {
        // The accepting thread runs this for each new connection and only hands it to a thread of
        // its own, so one that is held open does not keep later ones from being accepted.
        set_no_delay(fd);
        std::lock_guard lock(mutex_);
        // Numbers start at 1 and are not reused, so they still tell connections apart after some
        // have closed.
        int number = ++accepted_;
        connection_threads_.emplace_back([this, fd, number] { serve(fd, number); });
      }) {}

// The stop wakes every connection's thread too.
KeepAliveServer::~KeepAliveServer() {
  // This must come before the joins: it ends the accepting thread, so connection_threads_ can no
  // longer grow while the loop walks it without the lock.
  listener_.stop();
  for (std::thread& thread : connection_threads_) thread.join();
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
  for (const auto& [number, connection] : open_) connection->shut_down();
  open_.clear();
}

void KeepAliveServer::on_idle_connections(const std::function<void(Connection&)>& act) {
  // The lock is held while act runs, so act must not call back into this server's locking methods,
  // as std::mutex is not recursive. It also keeps the pointers valid, since serve() removes its
  // entry under the same lock before its Connection is destroyed.
  std::lock_guard lock(mutex_);
  for (const auto& [number, connection] : open_) act(*connection);
}

void KeepAliveServer::wait_for_client_closes(int count) {
  std::unique_lock lock(mutex_);
  // The count runs from the server's start, so closes that happened before the call are included.
  client_closed_.wait(lock, [&] { return client_closes_ >= count; });
}

void KeepAliveServer::serve(int fd, int number) {
  Connection connection(fd, tls_context_.get(), listener_.stop_signal());
  {
    std::lock_guard lock(mutex_);
    open_[number] = &connection;
  }
  while (!connection.failed()) {
    std::optional<ReceivedRequest> request = read_request(connection, -1);
    if (!request) break;
    {
      // One lock covers both vectors, so equal indexes always describe the same request. Recording
      // comes before the answer, so a client that has its reply will find its request here.
      std::lock_guard lock(mutex_);
      requests_.push_back(*request);
      request_connections_.push_back(number);
    }
    // Called without the lock, and on several threads at once when several connections are busy,
    // so a responder must guard any state it shares.
    std::optional<std::string> answer = responder_(*request);
    if (!answer) {
      connection.read_until_closed();
      break;
    }
    connection.write(*answer);
  }
  std::lock_guard lock(mutex_);
  // After close_connections() has emptied the map, erase gives 0 and the close is not counted.
  if (open_.erase(number) == 1) ++client_closes_;
  client_closed_.notify_all();
}

std::string kept_response(const std::string& status, const std::vector<std::string>& headers,
                          const std::string& body) {
  return response_text(status, headers, body, false);
}

}  // namespace testing_support
