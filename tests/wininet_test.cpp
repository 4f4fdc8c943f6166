// The Internet layer's own rules: handles, the header query, proxy lists and the cookie store.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "platform/wininet/wininet.h"
#include "support/loopback_server.h"
#include "support/watchdog.h"

namespace platform::wininet {
namespace {

using testing_support::http_response;
using testing_support::LoopbackServer;
using testing_support::ReceivedRequest;

// Runs the Internet layer's calls against HTTP servers on the loopback address and checks both
// what the calls return and what the server received. A request needs three handles, opened as
// root, connection and request, each from the one before, and closed in reverse. The fixture's
// server gives the same short answer to every request and keeps the requests, which lets the
// cookie test see what was sent. The long transfer uses servers of its own, and the proxy list
// test needs none.
class Wininet : public testing::Test {
 protected:
  testing_support::Watchdog watchdog_{std::chrono::seconds(60)};
  // Declared after the watchdog and so destroyed before it, which keeps the watchdog in place
  // while the server shuts down.
  LoopbackServer server_{
      [](const ReceivedRequest&) { return http_response("200 OK", {"X-A: 1"}, "hello"); }};

  // One plain GET of `path` on `host` (routed to the server), with its handles closed again.
  std::string get(const std::string& host, const std::string& path) {
    // The route lasts until the function returns. The layer sees the given host and port 80, which
    // the cookie rules depend on, while the connection goes to the server's real port.
    testing_support::TestRoute route(host, 80, server_.port());
    HINTERNET root = InternetOpenA("agent", INTERNET_OPEN_TYPE_DIRECT, "", "", 0);
    HINTERNET connection =
        InternetConnectA(root, host.c_str(), 80, "", "", INTERNET_SERVICE_HTTP, 0, 0);
    HINTERNET request =
        HttpOpenRequestA(connection, "GET", path.c_str(), "HTTP/1.1", "", nullptr, 0, 0);
    EXPECT_TRUE(HttpSendRequestA(request, "", 0, nullptr, 0));
    // Sixteen bytes are more than the five of "hello", so one read is enough; resizing to the
    // count read cuts off the rest, and a failed read leaves an empty body.
    std::string body(16, '\0');
    uint32_t read = 0;
    InternetReadFile(request, body.data(), 16, &read);
    body.resize(read);
    InternetCloseHandle(request);
    InternetCloseHandle(connection);
    InternetCloseHandle(root);
    return body;
  }

  std::optional<std::string> cookies_sent() const {
    // Looks at the latest request only, so a get() must come first. Without a Cookie header the
    // result is nullopt, not an empty text.
    return server_.requests().back().header("Cookie");
  }
};

TEST_F(Wininet, HeaderQueryLeavesATooSmallBufferAlone) {
  HINTERNET root = InternetOpenA("agent", INTERNET_OPEN_TYPE_DIRECT, "", "", 0);
  HINTERNET connection =
      InternetConnectA(root, "127.0.0.1", static_cast<INTERNET_PORT>(server_.port()), "", "",
                       INTERNET_SERVICE_HTTP, 0, 0);
  HINTERNET request = HttpOpenRequestA(connection, "GET", "/x", "HTTP/1.1", "", nullptr, 0, 0);
  ASSERT_TRUE(HttpSendRequestA(request, nullptr, 0, nullptr, 0));
  // The status line and headers each end in CR LF; the empty line that closes the header section
  // is not part of the block.
  const std::string block =
      "HTTP/1.1 200 OK\r\nX-A: 1\r\nContent-Length: 5\r\nConnection: close\r\n";

  std::string small(10, '#');
  uint32_t length = 10;
  EXPECT_FALSE(
      HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, small.data(), &length, nullptr));
  EXPECT_EQ(small, std::string(10, '#'));
  // On failure the length becomes the size needed, with one byte for the closing NUL.
  EXPECT_EQ(length, block.size() + 1);

  std::string fits(block.size() + 1, '#');
  // The length still holds the size reported by the failed call, which is just what the new buffer
  // has. On success it changes to the length without the NUL.
  EXPECT_TRUE(HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, fits.data(), &length, nullptr));
  EXPECT_EQ(fits, block + '\0');
  EXPECT_EQ(length, block.size());

  // A buffer smaller than the body makes it arrive as "hel" and "lo"; the end shows as a
  // successful read of 0 bytes.
  char piece[3];
  uint32_t read = 0;
  std::string body;
  while (InternetReadFile(request, piece, sizeof piece, &read) && read > 0)
    body.append(piece, read);
  EXPECT_EQ(body, "hello");

  EXPECT_TRUE(InternetCloseHandle(request));
  // A handle is gone after its first close, so closing it again fails.
  EXPECT_FALSE(InternetCloseHandle(request));
  // A request can be opened only from a connection handle, not from the root.
  EXPECT_EQ(HttpOpenRequestA(root, "GET", "/x", "HTTP/1.1", "", nullptr, 0, 0), nullptr);
  InternetCloseHandle(connection);
  InternetCloseHandle(root);
}

// Longer than what the layer keeps ahead of its reader, so the transfer pauses and goes on; the
// header block is there at the send, and a chunked body's trailer joins it once read.
TEST_F(Wininet, LongBodyComesInFullPiecesAfterItsHeaders) {
  std::string body(3 << 20, '\0');
  // The pattern repeats every 253 bytes, which fits neither the read size nor the chunk size, so a
  // lost, repeated or swapped piece changes the content.
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7 % 253);
  for (bool chunked : {false, true}) {
    LoopbackServer server([&](const ReceivedRequest&) {
      if (!chunked) return http_response("200 OK", {"X-A: 1"}, body);
      std::string reply =
          "HTTP/1.1 200 OK\r\nX-A: 1\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
      // The 3145728 bytes make 31 chunks of 100000 and a last one of 45728. Chunk sizes are
      // written in hexadecimal, 100000 as 186a0.
      for (std::size_t at = 0; at < body.size(); at += 100000) {
        std::string piece = body.substr(at, 100000);
        char size[16];
        std::snprintf(size, sizeof size, "%zx", piece.size());
        reply += std::string(size) + "\r\n" + piece + "\r\n";
      }
      return reply + "0\r\nX-Trailer: 2\r\n\r\n";
    });
    HINTERNET root = InternetOpenA("agent", INTERNET_OPEN_TYPE_DIRECT, "", "", 0);
    HINTERNET connection =
        InternetConnectA(root, "127.0.0.1", static_cast<INTERNET_PORT>(server.port()), "", "",
                         INTERNET_SERVICE_HTTP, 0, 0);
    HINTERNET request = HttpOpenRequestA(connection, "GET", "/long", "HTTP/1.1", "", nullptr, 0, 0);
    ASSERT_TRUE(HttpSendRequestA(request, nullptr, 0, nullptr, 0));
    char block[512];
    uint32_t length = sizeof block;
    ASSERT_TRUE(HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, block, &length, nullptr));
    EXPECT_TRUE(std::string(block).starts_with("HTTP/1.1 200 OK\r\nX-A: 1\r\n")) << block;

    std::string got;
    int short_reads = 0;
    char piece[1000];
    uint32_t read = 0;
    while (InternetReadFile(request, piece, sizeof piece, &read) && read > 0) {
      got.append(piece, read);
      // Each read must fill the buffer until the data runs out: 3145728 bytes are 3145 full pieces
      // and one of 728, hence exactly one short read.
      if (read < sizeof piece) ++short_reads;
    }
    EXPECT_EQ(got.size(), body.size()) << chunked;
    EXPECT_TRUE(got == body) << chunked;
    EXPECT_EQ(short_reads, 1) << chunked;
    // The earlier query replaced the length with that of the block, so the buffer's size has to be
    // set again.
    length = sizeof block;
    ASSERT_TRUE(HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, block, &length, nullptr));
    EXPECT_EQ(std::string(block).ends_with("X-Trailer: 2\r\n"), chunked) << block;
    InternetCloseHandle(request);
    InternetCloseHandle(connection);
    InternetCloseHandle(root);
  }
}

TEST_F(Wininet, ProxyListMustNameAnHttpProxy) {
  // An empty list, one with a proxy for https only, a SOCKS proxy, and a line break within the
  // entry.
  const char* refused[] = {"", "https=proxy:1", "socks5://proxy:1", "http=proxy:1\r\nX: 1"};
  for (const char* list : refused) {
    EXPECT_EQ(InternetOpenA("agent", INTERNET_OPEN_TYPE_PROXY, list, "", 0), nullptr) << list;
  }
  // An entry without a scheme also serves http, and the http entry is found behind others.
  const char* taken[] = {"http=proxy:1", "proxy:1", "https=other:2 http=proxy:1",
                         "http=http://proxy:1"};
  for (const char* list : taken) {
    HINTERNET root = InternetOpenA("agent", INTERNET_OPEN_TYPE_PROXY, list, "", 0);
    EXPECT_NE(root, nullptr) << list;
    InternetCloseHandle(root);
  }
  EXPECT_EQ(InternetOpenA("agent", 0, "", "", 0), nullptr);
}

TEST_F(Wininet, CookieStoreKeepsToTheHostAndAttributes) {
  EXPECT_TRUE(InternetSetCookieA("http://store.test", "plain", "1"));
  // Set from a subdomain but widened to the parent domain, so store.test gets it too.
  EXPECT_TRUE(InternetSetCookieA("http://www.store.test", "wide", "2; Domain=.store.test"));
  EXPECT_TRUE(InternetSetCookieA("http://store.test", "deep", "3; path=/sub"));
  EXPECT_TRUE(InternetSetCookieA("http://store.test", "safe", "4; secure"));
  EXPECT_TRUE(InternetSetCookieA("http://store.test", "gone", "5"));
  // A max-age of 0 removes the cookie stored just before.
  EXPECT_TRUE(InternetSetCookieA("http://store.test", "gone", "5; max-age=0"));
  // Refused are a domain the host does not belong to, an empty name, a name with "=", a value with
  // a tab and an address without a scheme.
  EXPECT_FALSE(InternetSetCookieA("http://store.test", "foreign", "6; domain=other.test"));
  EXPECT_FALSE(InternetSetCookieA("http://store.test", "", "7"));
  EXPECT_FALSE(InternetSetCookieA("http://store.test", "a=b", "8"));
  EXPECT_FALSE(InternetSetCookieA("http://store.test", "tab", "9\tx"));
  EXPECT_FALSE(InternetSetCookieA("store.test", "noscheme", "10"));

  EXPECT_EQ(get("store.test", "/"), "hello");
  // Missing are "deep", whose path does not match, "safe", as the request is not secure, and the
  // removed "gone".
  EXPECT_EQ(cookies_sent(), "plain=1; wide=2");
  get("store.test", "/sub/page");
  // The cookie with the longer path goes first.
  EXPECT_EQ(cookies_sent(), "deep=3; plain=1; wide=2");
  get("other.test", "/");
  EXPECT_EQ(cookies_sent(), std::nullopt);
}

}  // namespace
}  // namespace platform::wininet
