// A loopback HTTP(S) server that keeps its connections open between requests and counts them.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback_listener.h"
#include "support/loopback_server.h"

namespace testing_support {

class Connection;

// Serves every connection on a thread of its own and answers request after request on it, until
// the client closes it or the test closes it from the server's side. A responder's nullopt holds
// that connection unanswered until the client closes it.
class KeepAliveServer {
 public:
  explicit KeepAliveServer(Responder responder,
                           LoopbackServer::Tls tls = LoopbackServer::Tls::none);
  ~KeepAliveServer();
  KeepAliveServer(const KeepAliveServer&) = delete;
  KeepAliveServer& operator=(const KeepAliveServer&) = delete;

  int port() const { return listener_.port(); }
  // The connections accepted so far.
  int connections() const;
  std::vector<ReceivedRequest> requests() const;
  // For each request, the number of the connection it came on (1: the first accepted).
  std::vector<int> request_connections() const;
  // Closes every open connection from the server's side, as a server whose idle time-out passed.
  void close_connections();
  // Does `act` on every open connection while it idles between requests, as a server that
  // speaks out of turn.
  void on_idle_connections(const std::function<void(Connection&)>& act);
  // Blocks until the client has closed `count` connections in all.
  void wait_for_client_closes(int count);

 private:
  void serve(int fd, int number);

  Responder responder_;
  TlsContext tls_context_;
  mutable std::mutex mutex_;
  std::condition_variable client_closed_;
  int accepted_ = 0;
  int client_closes_ = 0;
  std::map<int, Connection*> open_;  // the open connections by number
  std::vector<ReceivedRequest> requests_;
  std::vector<int> request_connections_;
  std::vector<std::thread> connection_threads_;
  LoopbackListener listener_;
};

// A complete response that leaves the connection open; Content-Length is added.
std::string kept_response(const std::string& status, const std::vector<std::string>& headers,
                          const std::string& body);

}  // namespace testing_support
