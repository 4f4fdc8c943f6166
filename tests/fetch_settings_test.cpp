// The optional settings of fetch_url: what each changes in the request sent and in the results.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

#include "net/fetch.h"
#include "support/default_request.h"
#include "support/loopback_server.h"
#include "support/watchdog.h"

namespace monitor {
namespace {

using testing_support::http_response;
using testing_support::LoopbackServer;
using testing_support::ReceivedRequest;
using testing_support::TestRoute;

// Varies one FetchSettings field or a few at a time and compares the recorded request or the
// outputs with what is expected. The fixture's server answers "ok" to everything and serves the
// tests that look at the request alone; tests that need scripted replies, TLS or a proxy start
// servers of their own. Plain http and https differ in how they treat caller cookies and the
// proxy, so some tests run both. The cookie test is one sequence in which each fetch builds on
// what earlier ones stored.
const std::string& kAgent = testing_support::kDefaultAgent;
const std::string& kAccept = testing_support::kDefaultAccept;

class FetchSettingsTest : public testing::Test {
 protected:
  // Declared before server_ and so destroyed after it: the watchdog still stands while the server
  // is taken down.
  testing_support::Watchdog watchdog_{std::chrono::seconds(60)};
  LoopbackServer server_{[](const ReceivedRequest&) { return http_response("200 OK", {}, "ok"); }};

  Text url(const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(server_.port()) + path;
  }
};

// One row of the table: the settings that go in and the request that must come out. The expected
// lines leave out Host, which the loop puts first because its port is known only at run time.
struct HeaderCase {
  const char* name;
  // 1 sends a POST; 0 and 2 both send a GET.
  int32_t method;
  const char* extra_headers;
  const char* body;
  const char* cookies;
  const char* request_method;
  // "UA", "ACCEPT" and "REFERER" stand for the default lines.
  std::vector<std::string> lines;
};

TEST_F(FetchSettingsTest, HeaderLinesInTheOrderSent) {
  // The caller's headers go in right after the user agent, as they are, so each must bring its own
  // line break; without one the Accept line runs on in the same line. A header named by the caller
  // takes the place of the default one, and case does not matter for "content-type". RefererNo is
  // a mark that drops the Referer and is not sent itself. Content-Length counts the body's bytes:
  // 7 for "a=1&b=2".
  const HeaderCase cases[] = {
      {"method 2 is GET",
       2,
       "",
       "",
       "",
       "GET",
       {"UA", "ACCEPT", "REFERER", "Accept-Language: zh-cn"}},
      {"GET sends no body",
       0,
       "",
       "a=1",
       "",
       "GET",
       {"UA", "ACCEPT", "REFERER", "Accept-Language: zh-cn"}},
      {"POST without body",
       1,
       "",
       "",
       "",
       "POST",
       {"UA", "ACCEPT", "REFERER", "Accept-Language: zh-cn", "Content-Length: 0"}},
      {"POST with body",
       1,
       "",
       "a=1&b=2",
       "",
       "POST",
       {"UA", "ACCEPT", "REFERER", "Accept-Language: zh-cn",
        "Content-Type: application/x-www-form-urlencoded", "Content-Length: 7"}},
      {"POST with the caller's content type",
       1,
       "content-type: text/plain\r\n",
       "a=1&b=2",
       "",
       "POST",
       {"UA", "content-type: text/plain", "ACCEPT", "REFERER", "Accept-Language: zh-cn",
        "Content-Length: 7"}},
      {"Accept-Language suppresses both Accept lines",
       0,
       "Accept-Language: en\r\n",
       "",
       "",
       "GET",
       {"UA", "Accept-Language: en", "REFERER"}},
      {"the caller's user agent",
       0,
       "User-Agent: Tool/2\r\n",
       "",
       "",
       "GET",
       {"User-Agent: Tool/2", "ACCEPT", "REFERER", "Accept-Language: zh-cn"}},
      {"a user agent line without its line break",
       0,
       "User-Agent: Tool/2",
       "",
       "",
       "GET",
       {"User-Agent: Tool/2" + kAccept, "REFERER", "Accept-Language: zh-cn"}},
      {"RefererNo", 0, "RefererNo\r\n", "", "", "GET", {"UA", "ACCEPT", "Accept-Language: zh-cn"}},
      {"cookies",
       0,
       "",
       "",
       "sid=1",
       "GET",
       {"UA", "ACCEPT", "REFERER", "Accept-Language: zh-cn", "Cookie: sid=1"}},
      // Blanks at the end of a header value do not count in HTTP; the line is sent empty.
      {"cookies of spaces",
       0,
       "",
       "",
       "   ",
       "GET",
       {"UA", "ACCEPT", "REFERER", "Accept-Language: zh-cn", "Cookie:"}},
      {"POST with body and cookies",
       1,
       "",
       "a=1&b=2",
       "sid=1",
       "POST",
       {"UA", "ACCEPT", "REFERER", "Accept-Language: zh-cn",
        "Content-Type: application/x-www-form-urlencoded", "Content-Length: 7", "Cookie: sid=1"}},
  };
  for (const HeaderCase& c : cases) {
    Text address = url("/form?q=1");
    // Made anew for each row, so no setting carries over to the next.
    FetchSettings settings;
    settings.method = c.method;
    settings.extra_headers = c.extra_headers;
    settings.body = c.body;
    settings.cookies = c.cookies;
    EXPECT_EQ(fetch_url(address, settings), "ok") << c.name;
    // All rows share one server, so the newest request is this row's.
    ReceivedRequest seen = server_.requests().back();
    EXPECT_EQ(seen.request_line(), std::string(c.request_method) + " /form?q=1 HTTP/1.1") << c.name;
    std::vector<std::string> expected = {"Host: 127.0.0.1:" + std::to_string(server_.port())};
    for (const std::string& line : c.lines) {
      if (line == "UA") {
        expected.push_back("User-Agent: " + kAgent);
      } else if (line == "ACCEPT") {
        expected.push_back(kAccept);
      } else if (line == "REFERER") {
        expected.push_back("Referer: " + address);
      } else {
        expected.push_back(line);
      }
    }
    // Comparing whole lists checks order and number as well: a line that was added, lost or moved
    // fails.
    EXPECT_EQ(seen.header_lines(), expected) << c.name;
    // For a GET the body in the settings must not reach the server, so an empty one is expected
    // even where the row gives "a=1".
    EXPECT_EQ(seen.body, c.method == 1 ? c.body : "") << c.name;
  }
}

TEST_F(FetchSettingsTest, AcceptLanguageInTheUrlSuppressesItsLine) {
  // The words suppress the line wherever they stand in the URL. The Accept line stays, unlike when
  // the caller sends Accept-Language as a header, which drops both.
  Text address = url("/x?Accept-Language=1");
  fetch_url(address);
  EXPECT_EQ(server_.requests().back().header_lines(),
            (std::vector<std::string>{"Host: 127.0.0.1:" + std::to_string(server_.port()),
                                      "User-Agent: " + kAgent, kAccept, "Referer: " + address}));
}

TEST_F(FetchSettingsTest, OutputsAfterSuccess) {
  LoopbackServer server(
      [](const ReceivedRequest&) { return http_response("200 OK", {"X-Kind: plain"}, "ok"); });
  Text address = "http://127.0.0.1:" + std::to_string(server.port()) + "/x";
  Text headers = "before", cookies = "before";
  FetchSettings settings;
  settings.response_headers = &headers;
  settings.returned_cookies = &cookies;
  EXPECT_EQ(fetch_url(address, settings), "ok");
  // Each line keeps its line break, but the blank line that ends the block is not part of the
  // text.
  EXPECT_EQ(headers,
            "HTTP/1.1 200 OK\r\nX-Kind: plain\r\nContent-Length: 2\r\nConnection: close\r\n");
  EXPECT_EQ(cookies, "");
}

TEST_F(FetchSettingsTest, RedirectNotFollowedOnHttpGivesTheRedirectItself) {
  LoopbackServer server([](const ReceivedRequest& request) {
    if (request.request_line().starts_with("GET /old ")) {
      return http_response("302 Found", {"Location: /new"}, "moved");
    }
    return http_response("200 OK", {}, "new page");
  });
  Text address = "http://127.0.0.1:" + std::to_string(server.port()) + "/old";
  Text headers;
  FetchSettings settings;
  settings.follow_redirects = false;
  settings.response_headers = &headers;
  // With redirects off, the body and headers of the 302 are handed over, and the single request
  // shows that /new was not asked for.
  EXPECT_EQ(fetch_url(address, settings), "moved");
  EXPECT_TRUE(headers.starts_with("HTTP/1.1 302 Found\r\nLocation: /new\r\n")) << headers;
  EXPECT_EQ(server.requests().size(), 1u);

  // Everything else stays as it was, so the flag alone makes the difference.
  settings.follow_redirects = true;
  EXPECT_EQ(fetch_url(address, settings), "new page");
}

// Each Cookie line with its pairs sorted: the store's order of cookies does not matter.
std::vector<std::string> cookie_lines(const ReceivedRequest& request) {
  std::vector<std::string> lines;
  for (const std::string& line : request.header_lines()) {
    // Tested without the blank after the colon, because a cookie text of spaces arrives as a bare
    // "Cookie:".
    if (!line.starts_with("Cookie:")) continue;
    std::set<std::string> pairs;
    std::string value = line.substr(7);
    // For a value that is empty or blank the search gives npos, which is not below the size, so
    // the loop is skipped and the line stays "Cookie:".
    for (std::size_t at = value.find_first_not_of(' '); at < value.size();) {
      // The last pair has no "; " after it; min turns npos into the end of the value.
      std::size_t end = std::min(value.find("; ", at), value.size());
      pairs.insert(value.substr(at, end - at));
      at = end + 2;
    }
    std::string sorted = "Cookie:";
    // "Cookie:" has 7 characters, so a longer text already holds a pair and needs "; " before the
    // next, while the first takes a blank. "Cookie: b=2; a=1" becomes "Cookie: a=1; b=2".
    for (const std::string& pair : pairs) sorted += (sorted.size() > 7 ? "; " : " ") + pair;
    lines.push_back(sorted);
  }
  return lines;
}

TEST_F(FetchSettingsTest, CookiesKeepTheStoreOutOfPlainHttpOnly) {
  LoopbackServer plain([](const ReceivedRequest& request) {
    if (request.request_line().starts_with("GET /login ")) {
      return http_response("200 OK", {"Set-Cookie: stored=1"}, "in");
    }
    if (request.request_line().starts_with("GET /own ")) {
      return http_response("200 OK", {"Set-Cookie: worker=5"}, "own");
    }
    return http_response("200 OK", {}, "ok");
  });
  LoopbackServer tls([](const ReceivedRequest&) { return http_response("200 OK", {}, "tls"); },
                     LoopbackServer::Tls::test_certificate);
  // All on localhost, the host of the https part too, so that cookies stored over plain http are
  // also due there.
  Text login = "http://localhost/login", own = "http://localhost/own", page = "http://localhost/p";
  FetchSettings sid;
  sid.cookies = "sid=1";
  FetchSettings blank;
  blank.cookies = "   ";
  {
    // Each route sits in a block of its own, so that the one for port 80 is done with before the
    // one for 443 is set.
    TestRoute route("localhost", 80, plain.port());
    // Puts stored=1 into the store; the checks that follow rest on it.
    fetch_url(login);
    // The cookie text keeps the stored cookies out of a plain request.
    fetch_url(page, sid);
    EXPECT_EQ(cookie_lines(plain.requests().back()), (std::vector<std::string>{"Cookie: sid=1"}));
    // A text of spaces gets its line but does not keep them out.
    fetch_url(page, blank);
    // Two lines: first the one from the store, then the caller's, whose spaces do not survive as a
    // value.
    EXPECT_EQ(cookie_lines(plain.requests().back()),
              (std::vector<std::string>{"Cookie: stored=1", "Cookie:"}));
    // The worker stores what the response sets, also when the client itself was kept out.
    fetch_url(own, sid);
    // Sent without a cookie text, so the line shows the store alone, now with the worker=5 that
    // the fetch before it brought.
    fetch_url(page);
    EXPECT_EQ(cookie_lines(plain.requests().back()),
              (std::vector<std::string>{"Cookie: stored=1; worker=5"}));
  }
  {
    TestRoute route("localhost", 443, tls.port());
    Text secure = "https://localhost/p";
    EXPECT_EQ(fetch_url(secure, sid), "tls");
    // Over https the caller's text does not hold the store back: both lines go out, the store's
    // first.
    EXPECT_EQ(cookie_lines(tls.requests().back()),
              (std::vector<std::string>{"Cookie: stored=1; worker=5", "Cookie: sid=1"}));
  }
}

TEST_F(FetchSettingsTest, ProxyCarriesPlainHttpRequests) {
  LoopbackServer origin(
      [](const ReceivedRequest&) { return http_response("200 OK", {}, "via proxy"); });
  LoopbackServer proxy([&origin](const ReceivedRequest& request) {
    std::string head = request.head;
    std::string absolute = "http://origin.test";
    head.erase(head.find(absolute), absolute.size());
    return testing_support::exchange(origin.port(), head + request.body);
  });
  // No route is set for this name, so the origin's reply can come only by way of the proxy.
  Text address = "http://origin.test/x?y=1";
  FetchSettings settings;
  settings.proxy = "127.0.0.1:" + std::to_string(proxy.port());
  EXPECT_EQ(fetch_url(address, settings), "via proxy");
  ASSERT_EQ(proxy.requests().size(), 1u);
  EXPECT_EQ(proxy.requests()[0].request_line(), "GET http://origin.test/x?y=1 HTTP/1.1");
  ASSERT_EQ(origin.requests().size(), 1u);
  EXPECT_EQ(origin.requests()[0].request_line(), "GET /x?y=1 HTTP/1.1");
  EXPECT_EQ(origin.requests()[0].header("Host"), "origin.test");

  // The list names the proxy for http only: https goes direct.
  LoopbackServer tls([](const ReceivedRequest&) { return http_response("200 OK", {}, "direct"); },
                     LoopbackServer::Tls::test_certificate);
  TestRoute route("localhost", 443, tls.port());
  Text secure = "https://localhost/x";
  EXPECT_EQ(fetch_url(secure, settings), "direct");
  // Still the one request from before: the https fetch did not touch the proxy.
  EXPECT_EQ(proxy.requests().size(), 1u);
}

TEST_F(FetchSettingsTest, LineBreaksInCookiesOrProxyAreRefused) {
  Text address = url("/x");
  Text headers = "before", cookies = "before";
  FetchSettings injected_cookie;
  // Sent as it is, the line break would end the Cookie line and make the rest a header of its own.
  injected_cookie.cookies = "a=1\r\nX-Injected: 1";
  injected_cookie.response_headers = &headers;
  injected_cookie.returned_cookies = &cookies;
  EXPECT_EQ(fetch_url(address, injected_cookie), "");
  // A refused setting leaves this output empty, not filled with 2048 spaces as after a failed
  // connection.
  EXPECT_EQ(headers, "");
  EXPECT_EQ(cookies, "");

  // Set again, or the second half would pass on the empty texts left by the first.
  headers = cookies = "before";
  FetchSettings injected_proxy;
  // The proxy named is server_ itself, so a request that slipped through would be recorded there
  // and fail the last check.
  injected_proxy.proxy = "127.0.0.1:" + std::to_string(server_.port()) + "\r\nX-Injected: 1";
  injected_proxy.response_headers = &headers;
  injected_proxy.returned_cookies = &cookies;
  EXPECT_EQ(fetch_url(address, injected_proxy), "");
  EXPECT_EQ(headers, "");
  EXPECT_EQ(cookies, "");
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(FetchSettingsTest, DecodingCutsAtTheFirstZeroByte) {
  // The zero byte is added as a char; inside the literal it would end the text, and "tail" would
  // be lost.
  const std::string utf8 = std::string("中文") + '\0' + "tail";
  const std::string big5 = "\xA4\xA4\xB0\xEA";  // 中國
  LoopbackServer server([&](const ReceivedRequest& request) {
    return http_response("200 OK", {},
                         request.request_line().starts_with("GET /big5 ") ? big5 : utf8);
  });
  std::string base = "http://127.0.0.1:" + std::to_string(server.port());
  // Decoding 1 turns UTF-8 into GBK, and 2 turns Big5 into GBK with simplified characters; 1 also
  // drops the zero byte and the "tail" behind it. With 0 and 3 the bytes come back as received,
  // zero byte and tail included.
  struct {
    const char* path;
    int32_t decoding;
    ByteString expected;
  } cases[] = {
      {"/utf8", 1, "中文"_gbk},
      {"/big5", 2, "\xD6\xD0\xB9\xFA"},  // 中国
      {"/utf8", 0, utf8},
      {"/utf8", 3, utf8},
  };
  for (const auto& c : cases) {
    Text address = base + c.path;
    FetchSettings settings;
    settings.decoding = c.decoding;
    EXPECT_EQ(fetch_url(address, settings), c.expected) << c.path << " " << c.decoding;
  }
}

}  // namespace
}  // namespace monitor
