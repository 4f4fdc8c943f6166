// A loopback HTTP(S) server over plain sockets and OpenSSL, and a few client helpers.
#include "support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "platform/wininet/wininet.h"

namespace testing_support {
namespace {

char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lower(std::string s) {
  for (char& c : s) c = fold(c);
  return s;
}

sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// One accepted connection, plain or TLS; reads wait for data or for the server's stop.
class Connection {
 public:
  Connection(int fd, SSL_CTX* context, int wake) : fd_(fd), wake_(wake) {
    if (!context) return;
    ssl_ = SSL_new(context);
    SSL_set_fd(ssl_, fd);
    if (SSL_accept(ssl_) != 1) failed_ = true;
  }
  ~Connection() {
    if (ssl_) {
      if (!failed_) SSL_shutdown(ssl_);
      SSL_free(ssl_);
    }
    close(fd_);
  }

  bool failed() const { return failed_; }

  // Bytes read, or 0 when the peer closed, the read failed, `timeout_ms` passed (-1: never) or
  // the server stops.
  std::size_t read(char* buffer, std::size_t size, int timeout_ms = 20000) {
    if (!(ssl_ && SSL_pending(ssl_) > 0)) {
      pollfd waits[2] = {{fd_, POLLIN, 0}, {wake_, POLLIN, 0}};
      if (poll(waits, 2, timeout_ms) <= 0 || (waits[1].revents & POLLIN)) return 0;
    }
    long n = ssl_ ? SSL_read(ssl_, buffer, static_cast<int>(size)) : recv(fd_, buffer, size, 0);
    return n > 0 ? static_cast<std::size_t>(n) : 0;
  }

  void write(const std::string& bytes) {
    if (ssl_) {
      SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size()));
      return;
    }
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      long n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

 private:
  int fd_;
  int wake_;
  SSL* ssl_ = nullptr;
  bool failed_ = false;
};

std::optional<ReceivedRequest> read_request(Connection& connection) {
  std::string bytes;
  char buffer[4096];
  std::size_t head_end;
  while ((head_end = bytes.find("\r\n\r\n")) == std::string::npos) {
    std::size_t n = connection.read(buffer, sizeof buffer);
    if (n == 0) return std::nullopt;
    bytes.append(buffer, n);
  }
  ReceivedRequest request;
  request.head = bytes.substr(0, head_end + 4);
  request.body = bytes.substr(head_end + 4);
  std::size_t wanted = std::stoul(request.header("Content-Length").value_or("0"));
  while (request.body.size() < wanted) {
    std::size_t n = connection.read(buffer, sizeof buffer);
    if (n == 0) break;
    request.body.append(buffer, n);
  }
  return request;
}

}  // namespace

std::string ReceivedRequest::request_line() const { return head.substr(0, head.find("\r\n")); }

std::vector<std::string> ReceivedRequest::header_lines() const {
  std::vector<std::string> lines;
  std::size_t at = head.find("\r\n") + 2;
  for (std::size_t end; (end = head.find("\r\n", at)) != std::string::npos && end > at;
       at = end + 2) {
    lines.push_back(head.substr(at, end - at));
  }
  return lines;
}

std::optional<std::string> ReceivedRequest::header(const std::string& name) const {
  std::string wanted = lower(name) + ":";
  for (const std::string& line : header_lines()) {
    if (lower(line.substr(0, wanted.size())) != wanted) continue;
    std::size_t value = line.find_first_not_of(' ', wanted.size());
    return value == std::string::npos ? "" : line.substr(value);
  }
  return std::nullopt;
}

LoopbackServer::LoopbackServer(Responder responder, Tls tls, Hold hold)
    : responder_(std::move(responder)), hold_(hold) {
  std::signal(SIGPIPE, SIG_IGN);
  if (tls == Tls::test_certificate) {
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    std::string dir = TEST_CERT_DIR;
    if (SSL_CTX_use_certificate_chain_file(context, (dir + "/server.pem").c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context, (dir + "/server-key.pem").c_str(), SSL_FILETYPE_PEM) !=
            1) {
      throw std::runtime_error("test certificate not usable");
    }
    tls_context_ = context;
  }
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = loopback(0);
  socklen_t length = sizeof address;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener_, 16) != 0 || pipe(wake_) != 0) {
    throw std::runtime_error("loopback server not started");
  }
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
  (void)!::write(wake_[1], "x", 1);
  thread_.join();
  close(listener_);
  close(wake_[0]);
  close(wake_[1]);
  if (tls_context_) SSL_CTX_free(static_cast<SSL_CTX*>(tls_context_));
}

std::vector<ReceivedRequest> LoopbackServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LoopbackServer::wait_for_unanswered_close() {
  std::unique_lock lock(mutex_);
  closed_.wait(lock, [this] { return unanswered_closes_ > 0; });
}

void LoopbackServer::serve() {
  for (;;) {
    pollfd waits[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (poll(waits, 2, -1) < 0 || (waits[1].revents & POLLIN)) return;
    int connection = accept(listener_, nullptr, nullptr);
    if (connection >= 0) handle(connection);
  }
}

void LoopbackServer::handle(int fd) {
  Connection connection(fd, static_cast<SSL_CTX*>(tls_context_), wake_[0]);
  if (connection.failed()) return;
  std::optional<ReceivedRequest> request = read_request(connection);
  if (!request) return;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(*request);
  }
  std::optional<std::string> answer = responder_(*request);
  if (answer) connection.write(*answer);
  if (answer && hold_ == Hold::never) return;
  char buffer[256];
  while (connection.read(buffer, sizeof buffer, -1) > 0) {
  }
  std::lock_guard lock(mutex_);
  ++unanswered_closes_;
  closed_.notify_all();
}

std::string http_response(const std::string& status, const std::vector<std::string>& headers,
                          const std::string& body) {
  std::string response = "HTTP/1.1 " + status + "\r\n";
  for (const std::string& line : headers) response += line + "\r\n";
  return response + "Content-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

std::string exchange(int port, const std::string& bytes) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = loopback(port);
  std::string reply;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<long>(bytes.size())) {
    char buffer[4096];
    for (long n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, n);
  }
  close(fd);
  return reply;
}

int refused_port() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = loopback(0);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), length);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

std::string test_ca_file() { return std::string(TEST_CERT_DIR) + "/ca.pem"; }

TestRoute::TestRoute(const std::string& host, int port, int to_port) {
  platform::wininet::set_test_route(
      host + ":" + std::to_string(port) + ":127.0.0.1:" + std::to_string(to_port), test_ca_file());
}

TestRoute::~TestRoute() { platform::wininet::set_test_route("", ""); }

}  // namespace testing_support
