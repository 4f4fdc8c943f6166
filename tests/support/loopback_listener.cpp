// The listening socket and accepting thread of the loopback test servers.
#include "support/loopback_listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <string>

#include "support/server_connection.h"

namespace testing_support {
namespace {

// Binding to port 0 lets the kernel pick a free port, which getsockname then reads back into port,
// so servers running side by side do not collide.
int listen_on_loopback(int& port) {
  int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = loopback_address(0);
  socklen_t length = sizeof address;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener, 128) != 0) {
    throw std::runtime_error("loopback server not started");
  }
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return listener;
}

}  // namespace

LoopbackListener::LoopbackListener(std::function<void(int fd)> on_connection)
    : on_connection_(std::move(on_connection)) {
  // A client that has gone must not end the test program when a server writes to it.
  std::signal(SIGPIPE, SIG_IGN);
  // The socket and the pipe must exist before the thread starts, because its first poll waits on
  // both.
  listener_ = listen_on_loopback(port_);
  if (pipe2(wake_, O_CLOEXEC) != 0) throw std::runtime_error("loopback server not started");
  thread_ = std::thread([this] { accept_connections(); });
}

LoopbackListener::~LoopbackListener() {
  // The accepting thread has to be joined before the descriptors it polls are closed.
  stop();
  close(listener_);
  close(wake_[0]);
  close(wake_[1]);
}

void LoopbackListener::stop() {
  // An owner may have stopped the listener already; the thread is then no longer joinable and a
  // second stop does nothing.
  if (!thread_.joinable()) return;
  (void)!write(wake_[1], "x", 1);
  thread_.join();
}

void LoopbackListener::accept_connections() {
  for (;;) {
    pollfd waits[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    // The wake pipe is looked at before accepting, so a connection still queued at the stop is not
    // taken. The byte is left in the pipe, which keeps stop_signal() readable for the connections
    // waiting on it too.
    if (poll(waits, 2, -1) < 0 || (waits[1].revents & POLLIN)) return;
    int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    // The callback runs on this thread, so until it returns nothing more is accepted and stop()
    // keeps waiting.
    if (fd >= 0) on_connection_(fd);
  }
}

TlsContext test_tls_context(bool tls) {
  TlsContext context(nullptr, SSL_CTX_free);
  // A null context is how the servers tell a Connection to speak plain HTTP.
  if (!tls) return context;
  context.reset(SSL_CTX_new(TLS_server_method()));
  std::string dir = TEST_CERT_DIR;
  if (SSL_CTX_use_certificate_chain_file(context.get(), (dir + "/server.pem").c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(context.get(), (dir + "/server-key.pem").c_str(),
                                  SSL_FILETYPE_PEM) != 1) {
    throw std::runtime_error("test certificate not usable");
  }
  return context;
}

}  // namespace testing_support
