// What every loopback test server is built on: a socket listening on 127.0.0.1 and a thread that
// accepts its connections until the server stops.
#pragma once

#include <openssl/ssl.h>

#include <functional>
#include <memory>
#include <thread>

namespace testing_support {

class LoopbackListener {
 public:
  // `on_connection(fd)` runs on the accepting thread for each connection taken, which it owns.
  explicit LoopbackListener(std::function<void(int fd)> on_connection);
  // Stops, if the server has not stopped it already.
  ~LoopbackListener();
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  int port() const { return port_; }
  // Turns readable once the server stops, so that whatever waits on a connection gives up.
  int stop_signal() const { return wake_[0]; }
  // Signals the stop and waits until no connection is taken any more.
  void stop();

 private:
  void accept_connections();

  std::function<void(int)> on_connection_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  std::thread thread_;
};

using TlsContext = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;

// A server context with the build's test certificate when `tls` is set, else none. Throws when
// the certificate is not usable.
TlsContext test_tls_context(bool tls);

}  // namespace testing_support
