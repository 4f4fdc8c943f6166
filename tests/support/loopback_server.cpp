// A loopback HTTP(S) server over plain sockets and OpenSSL, and a few client helpers.
#include "support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/wininet/wininet.h"
#include "support/server_connection.h"

namespace testing_support {
namespace {

// Folds ASCII letters only, whatever the locale, and is defined for negative char values, unlike
// std::tolower.
char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lower(std::string s) {
  for (char& c : s) c = fold(c);
  return s;
}

}  // namespace

std::string ReceivedRequest::request_line() const { return head.substr(0, head.find("\r\n")); }

std::vector<std::string> ReceivedRequest::header_lines() const {
  std::vector<std::string> lines;
  std::size_t at = head.find("\r\n") + 2;
  // An end equal to at is the empty line that closes the head. For "GET / HTTP/1.1\r\nHost:
  // a\r\n\r\n", at starts at 16 and end is 23, giving "Host: a"; then both are 25 and the loop
  // stops.
  for (std::size_t end; (end = head.find("\r\n", at)) != std::string::npos && end > at;
       at = end + 2) {
    lines.push_back(head.substr(at, end - at));
  }
  return lines;
}

std::optional<std::string> ReceivedRequest::header(const std::string& name) const {
  // The colon is part of the match, so asking for Accept does not find Accept-Language.
  std::string wanted = lower(name) + ":";
  for (const std::string& line : header_lines()) {
    if (lower(line.substr(0, wanted.size())) != wanted) continue;
    std::size_t value = line.find_first_not_of(' ', wanted.size());
    // A header with nothing but spaces after its colon gives an empty string, which callers can
    // tell from the nullopt of a missing header.
    return value == std::string::npos ? "" : line.substr(value);
  }
  return std::nullopt;
}

LoopbackServer::LoopbackServer(Responder responder, Tls tls, Hold hold)
    : responder_(std::move(responder)),
      hold_(hold),
      tls_context_(test_tls_context(tls == Tls::test_certificate)),
      listener_([this](int fd) {
        set_no_delay(fd);
        // The whole exchange runs on the accepting thread, which is what limits this server to one
        // connection at a time; a held connection makes later clients wait.
        handle(fd);
      }) {}

std::vector<ReceivedRequest> LoopbackServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LoopbackServer::wait_for_unanswered_close() {
  std::unique_lock lock(mutex_);
  // The count is never reset, so once one held connection has closed, later calls return at once.
  closed_.wait(lock, [this] { return unanswered_closes_ > 0; });
}

void LoopbackServer::handle(int fd) {
  Connection connection(fd, tls_context_.get(), listener_.stop_signal());
  if (connection.failed()) return;
  std::optional<ReceivedRequest> request = read_request(connection);
  if (!request) return;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(*request);
  }
  // The request is already recorded here, so a test can see it even when it gets no answer.
  std::optional<std::string> answer = responder_(*request);
  if (answer) connection.write(*answer);
  // Only an answered request under Hold::never ends here. No answer, or Hold::after_answer, goes
  // on to wait for the close and count it. The lock is taken after that wait, so requests() stays
  // usable while a connection is held.
  if (answer && hold_ == Hold::never) return;
  connection.read_until_closed();
  std::lock_guard lock(mutex_);
  ++unanswered_closes_;
  closed_.notify_all();
}

std::string http_response(const std::string& status, const std::vector<std::string>& headers,
                          const std::string& body) {
  return response_text(status, headers, body, true);
}

std::string exchange(int port, const std::string& bytes) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = loopback_address(port);
  std::string reply;
  // A failed connection or a short send gives an empty reply. MSG_NOSIGNAL turns a write to a
  // closed socket into an error instead of a SIGPIPE.
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<long>(bytes.size())) {
    char buffer[4096];
    // Reading ends only at the peer's close or an error, so this suits http_response; a reply from
    // kept_response would leave it waiting.
    for (long n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, n);
  }
  close(fd);
  return reply;
}

int refused_port() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = loopback_address(0);
  socklen_t length = sizeof address;
  // The kernel picks a free port, and since listen is never called and the socket is closed,
  // connecting to it is refused.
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
