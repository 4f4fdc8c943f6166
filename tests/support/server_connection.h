// One accepted connection of a loopback test server, read request by request, and the helpers
// the servers share for it.
#pragma once

#include <netinet/in.h>
#include <openssl/ssl.h>

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "support/loopback_server.h"

namespace testing_support {

// 127.0.0.1 at `port` (0: any free port).
sockaddr_in loopback_address(int port);

// A response with the status, the header lines, Content-Length and the body; with "Connection:
// close" after Content-Length when `close` is set.
std::string response_text(const std::string& status, const std::vector<std::string>& headers,
                          const std::string& body, bool close);

// Replies go out as they are written, not held back for the client's acknowledgement.
void set_no_delay(int fd);

// One accepted connection, plain or TLS; reads wait for data or for the server's stop.
class Connection {
 public:
  // Takes over `fd`; `wake` turns readable when the server stops.
  Connection(int fd, SSL_CTX* context, int wake);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool failed() const { return failed_; }

  // Bytes read, or 0 when the peer closed, the read failed, `timeout_ms` passed (-1: never) or
  // the server stops.
  std::size_t read(char* buffer, std::size_t size, int timeout_ms = 20000);
  void write(const std::string& bytes);
  // Drops what comes until the peer closes or the server stops: a connection held unanswered.
  void read_until_closed();

  // What a test does from its own thread while the connection idles between requests, each
  // returning once the client's side has received all it sent: further bytes, or the TLS
  // session's close_notify with the socket left open.
  void write_received(const std::string& bytes);
  void end_tls_session();
  // Closes both directions; the connection's own thread then sees its end.
  void shut_down();

 private:
  void wait_until_received();

  int fd_;
  int wake_;
  SSL* ssl_ = nullptr;
  bool failed_ = false;
  // The TLS session is also used by a test's thread.
  std::mutex tls_mutex_;
};

// The next request on the connection, or nullopt when it closed or stopped first.
std::optional<ReceivedRequest> read_request(Connection& connection, int timeout_ms = 20000);

}  // namespace testing_support
