// A loopback HTTP(S) server for the fetch tests: it keeps every request byte for byte.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "support/loopback_listener.h"

namespace testing_support {

struct ReceivedRequest {
  std::string
      head;  // the request line and the header lines, each with its CR LF, and the empty line
  std::string body;  // as many bytes as Content-Length announced

  std::string request_line() const;
  // The header lines in the order they came, without their CR LF.
  std::vector<std::string> header_lines() const;
  // The value of the first header line of that name (letter case ignored), or nullopt.
  std::optional<std::string> header(const std::string& name) const;
};

// The bytes to answer a request with, or nullopt to never answer: the connection is then held
// until the client closes it.
using Responder = std::function<std::optional<std::string>(const ReceivedRequest&)>;

// Serves one connection at a time on 127.0.0.1 and closes each after its answer, or with
// Hold::after_answer holds it after the answer too, as a server that stalls in the middle of a
// body does.
class LoopbackServer {
 public:
  enum class Tls { none, test_certificate };
  enum class Hold { never, after_answer };

  explicit LoopbackServer(Responder responder, Tls tls = Tls::none, Hold hold = Hold::never);
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return listener_.port(); }
  std::vector<ReceivedRequest> requests() const;
  // Blocks until a client has closed a connection that the server held open (unanswered, or
  // held after its answer).
  void wait_for_unanswered_close();

 private:
  void handle(int fd);

  Responder responder_;
  Hold hold_;
  TlsContext tls_context_;
  mutable std::mutex mutex_;
  std::condition_variable closed_;
  std::vector<ReceivedRequest> requests_;
  int unanswered_closes_ = 0;
  // Last, so that it stops taking connections before what they use goes.
  LoopbackListener listener_;
};

// A complete response that closes the connection; Content-Length is added.
std::string http_response(const std::string& status, const std::vector<std::string>& headers,
                          const std::string& body);

// Sends `bytes` to 127.0.0.1:`port` and gives what comes back until the server closes.
std::string exchange(int port, const std::string& bytes);

// A port on 127.0.0.1 on which nothing listens.
int refused_port();

// The test certificates made by the build.
std::string test_ca_file();

// Routes the Internet layer's connections to `host:port` to the loopback `to_port` and trusts the
// test CA, for the guard's lifetime.
class TestRoute {
 public:
  TestRoute(const std::string& host, int port, int to_port);
  ~TestRoute();
  TestRoute(const TestRoute&) = delete;
  TestRoute& operator=(const TestRoute&) = delete;
};

}  // namespace testing_support
