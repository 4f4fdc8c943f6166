// Sockets and TLS for the loopback test servers.
#include "support/server_connection.h"

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace testing_support {

// Carries the bytes of the loopback servers: socket addresses, response texts, and Connection,
// which hides whether a socket is plain or runs TLS. read_request builds on Connection::read to
// gather one request, first the head and then the body its Content-Length announces. tls_mutex_
// guards the TLS session because a test's thread may write or end it while the connection's own
// thread reads. The poll in read waits outside that lock, so a connection idling there leaves the
// session free for them.
sockaddr_in loopback_address(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

std::string response_text(const std::string& status, const std::vector<std::string>& headers,
                          const std::string& body, bool close) {
  std::string response = "HTTP/1.1 " + status + "\r\n";
  for (const std::string& line : headers) response += line + "\r\n";
  // Status "200 OK" with no header lines and the body "hi" gives "HTTP/1.1 200 OK",
  // "Content-Length: 2", a blank line and "hi".
  return response + "Content-Length: " + std::to_string(body.size()) + "\r\n" +
         (close ? "Connection: close\r\n" : "") + "\r\n" + body;
}

void set_no_delay(int fd) {
  int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

Connection::Connection(int fd, SSL_CTX* context, int wake) : fd_(fd), wake_(wake) {
  if (!context) return;
  ssl_ = SSL_new(context);
  SSL_set_fd(ssl_, fd);
  // A failed handshake only sets the flag; the object is still complete, so the destructor frees
  // the session and closes `fd`.
  if (SSL_accept(ssl_) != 1) failed_ = true;
}

Connection::~Connection() {
  if (ssl_) {
    // Skipped when end_tls_session has already sent close_notify: a second SSL_shutdown would go
    // on to wait for the peer's.
    if (!failed_ && (SSL_get_shutdown(ssl_) & SSL_SENT_SHUTDOWN) == 0) SSL_shutdown(ssl_);
    SSL_free(ssl_);
  }
  close(fd_);
}

std::size_t Connection::read(char* buffer, std::size_t size, int timeout_ms) {
  bool pending = false;
  if (ssl_) {
    std::lock_guard lock(tls_mutex_);
    // Bytes already decrypted inside the session no longer make the socket readable, so a poll
    // could wait although data is there.
    pending = SSL_pending(ssl_) > 0;
  }
  if (!pending) {
    pollfd waits[2] = {{fd_, POLLIN, 0}, {wake_, POLLIN, 0}};
    // The wake descriptor wins over data that arrives with it, so a stop is not delayed by a busy
    // client.
    if (poll(waits, 2, timeout_ms) <= 0 || (waits[1].revents & POLLIN)) return 0;
  }
  long n = 0;
  if (ssl_) {
    std::lock_guard lock(tls_mutex_);
    n = SSL_read(ssl_, buffer, static_cast<int>(size));
  } else {
    n = recv(fd_, buffer, size, 0);
  }
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

void Connection::write(const std::string& bytes) {
  if (ssl_) {
    std::lock_guard lock(tls_mutex_);
    SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size()));
    return;
  }
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // send may take only part of the bytes, hence the loop; MSG_NOSIGNAL makes a closed peer an
    // error return instead of a SIGPIPE.
    long n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

void Connection::read_until_closed() {
  char buffer[256];
  while (read(buffer, sizeof buffer, -1) > 0) {
  }
}

void Connection::write_received(const std::string& bytes) {
  write(bytes);
  wait_until_received();
}

void Connection::end_tls_session() {
  {
    std::lock_guard lock(tls_mutex_);
    if (ssl_) SSL_shutdown(ssl_);
  }
  wait_until_received();
}

void Connection::shut_down() { shutdown(fd_, SHUT_RDWR); }

// Every byte sent is received once the peer has acknowledged it, which on loopback is at once.
void Connection::wait_until_received() {
  int unacknowledged = 0;
  while (ioctl(fd_, SIOCOUTQ, &unacknowledged) == 0 && unacknowledged > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

std::optional<ReceivedRequest> read_request(Connection& connection, int timeout_ms) {
  std::string bytes;
  char buffer[4096];
  std::size_t head_end;
  while ((head_end = bytes.find("\r\n\r\n")) == std::string::npos) {
    std::size_t n = connection.read(buffer, sizeof buffer, timeout_ms);
    if (n == 0) return std::nullopt;
    bytes.append(buffer, n);
  }
  ReceivedRequest request;
  // The 4 keeps the blank line in the head. What the last read brought beyond it is already the
  // start of the body.
  request.head = bytes.substr(0, head_end + 4);
  request.body = bytes.substr(head_end + 4);
  std::size_t wanted = std::stoul(request.header("Content-Length").value_or("0"));
  while (request.body.size() < wanted) {
    std::size_t n = connection.read(buffer, sizeof buffer, timeout_ms);
    if (n == 0) break;
    request.body.append(buffer, n);
  }
  return request;
}

}  // namespace testing_support
