// fetch_url with its defaults against loopback HTTP servers: the request sent and the reply kept.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string_view>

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

// A typical test starts a loopback server whose handler scripts the reply, fetches from it, and
// checks the body returned, the outputs that FetchSettings points to and the request the server
// recorded. Where a host name or port 80 matters, a TestRoute leads that host and port to the
// server's own port. fetch_url can rewrite the URL it is given, so URLs are variables and some
// tests check them afterwards. Cookies pass from one fetch to the next through a store, which is
// why the cookie tests use host names of their own.
const std::string& kAgent = testing_support::kDefaultAgent;
const std::string& kAccept = testing_support::kDefaultAccept;

// The headers output holds 2048 of these when no header block was read.
std::string spaces(std::size_t n) { return std::string(n, ' '); }

// The settings keep pointers to both texts, so these must outlive the fetch.
FetchSettings outputs(Text& headers, Text& cookies) {
  FetchSettings settings;
  settings.response_headers = &headers;
  settings.returned_cookies = &cookies;
  return settings;
}

class FetchHttp : public testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the 60 seconds are for one test, not for the
  // whole suite.
  testing_support::Watchdog watchdog_{std::chrono::seconds(60)};
};

TEST_F(FetchHttp, SendsTheDefaultRequestAndGivesTheBody) {
  LoopbackServer server([](const ReceivedRequest&) { return http_response("200 OK", {}, "ok"); });
  std::string authority = "127.0.0.1:" + std::to_string(server.port());
  Text url = "http://" + authority + "/index.php/transaction/get_current_price?rand=0.5";
  EXPECT_EQ(fetch_url(url), "ok");
  ASSERT_EQ(server.requests().size(), 1u);
  // The head is compared whole, so the order of the lines counts, and an extra line such as
  // Connection or Accept-Encoding would fail the test.
  EXPECT_EQ(server.requests()[0].head,
            "GET /index.php/transaction/get_current_price?rand=0.5 HTTP/1.1\r\n"
            "Host: " +
                authority +
                "\r\n"
                "User-Agent: " +
                kAgent + "\r\n" + kAccept +
                "\r\n"
                "Referer: " +
                url +
                "\r\n"
                "Accept-Language: zh-cn\r\n"
                "\r\n");
}

TEST_F(FetchHttp, CompletesAUrlWithoutSchemeAndGoesToPort80) {
  LoopbackServer server([](const ReceivedRequest&) { return http_response("200 OK", {}, "x"); });
  TestRoute route("noscheme.test", 80, server.port());
  Text url = "noscheme.test/index.php/x";
  EXPECT_EQ(fetch_url(url), "x");
  // The completed URL is written back into the caller's variable.
  EXPECT_EQ(url, "http://noscheme.test/index.php/x");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].request_line(), "GET /index.php/x HTTP/1.1");
  EXPECT_EQ(server.requests()[0].header("Host"), "noscheme.test");
}

TEST_F(FetchHttp, SchemeTestLooksAtTheUntrimmedUrl) {
  Text url = " http://nowhere.test/x";
  EXPECT_EQ(fetch_url(url), "");
  EXPECT_EQ(url, "http:// http://nowhere.test/x");
}

TEST_F(FetchHttp, BlankUrlFetchesNothing) {
  // Taken by value: the elements of an initializer list are const, and fetch_url needs a URL it
  // can change.
  for (Text url : {Text(), Text("   ")}) {
    Text before = url;
    EXPECT_EQ(fetch_url(url), "");
    // A blank URL is left alone; it does not even get the scheme put in front.
    EXPECT_EQ(url, before);
  }
}

TEST_F(FetchHttp, KeepsALongChunkedBodyWithItsZeroBytes) {
  std::string body;
  // The values run from 0 to 250 and start over, so zero bytes recur throughout. A chunk of 1500
  // bytes is no whole number of such runs, so a lost or doubled chunk would shift the pattern.
  for (int i = 0; i < 5000; ++i) body += static_cast<char>(i % 251);
  LoopbackServer server([&body](const ReceivedRequest&) {
    std::string chunked;
    for (std::size_t at = 0; at < body.size(); at += 1500) {
      std::string piece = body.substr(at, 1500);
      char size[16];
      // Chunk sizes are written in hexadecimal: 1500 becomes "5dc", and the last piece of 500
      // becomes "1f4".
      std::snprintf(size, sizeof size, "%zx", piece.size());
      chunked += std::string(size) + "\r\n" + piece + "\r\n";
    }
    // The chunk of size 0 marks the end of the body.
    return "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n" + chunked +
           "0\r\n\r\n";
  });
  Text url = "http://127.0.0.1:" + std::to_string(server.port()) + "/big";
  EXPECT_EQ(fetch_url(url), body);
}

// Longer than what the Internet layer keeps ahead of its reader, and one that breaks off short
// of the length it announced: the body is what came.
TEST_F(FetchHttp, KeepsALongBodyOfAnnouncedLengthAndOneCutShort) {
  std::string body(3 << 20, '\0');
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7 % 253);
  const std::string cut = body.substr(0, 5000);
  for (bool cut_short : {false, true}) {
    LoopbackServer server([&](const ReceivedRequest&) {
      if (!cut_short) return http_response("200 OK", {}, body);
      // Announces all 3 MiB, sends 5000 bytes and closes the connection.
      return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
             "\r\nConnection: close\r\n\r\n" + cut;
    });
    Text url = "http://127.0.0.1:" + std::to_string(server.port()) + "/long";
    ByteString got = fetch_url(url);
    EXPECT_EQ(got.size(), cut_short ? cut.size() : body.size()) << cut_short;
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes of bytes; the sizes
    // are checked on their own above.
    EXPECT_TRUE(got == (cut_short ? cut : body)) << cut_short;
  }
}

// A body longer than the bound, or one without end, gives its bytes up to the bound, as a
// transfer that broke off there; one of the bound itself comes whole.
TEST_F(FetchHttp, BodyEndsAtSixtyFourMebibytes) {
  constexpr std::size_t kBound = 64 << 20;
  std::string body(kBound + 1, '\0');
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7 % 253);
  const std::string_view bound(body.data(), kBound);
  struct Case {
    const char* what;
    std::function<std::string()> response;
    LoopbackServer::Hold hold;
  } cases[] = {
      {"the bound", [&] { return http_response("200 OK", {}, std::string(bound)); },
       LoopbackServer::Hold::never},
      {"a byte more", [&] { return http_response("200 OK", {}, body); },
       LoopbackServer::Hold::never},
      // No length and a connection held open: the body does not end.
      {"no end", [&] { return "HTTP/1.1 200 OK\r\n\r\n" + body + std::string(1 << 20, 'x'); },
       LoopbackServer::Hold::after_answer},
  };
  for (const Case& c : cases) {
    LoopbackServer server([&](const ReceivedRequest&) { return c.response(); },
                          LoopbackServer::Tls::none, c.hold);
    Text url = "http://127.0.0.1:" + std::to_string(server.port()) + "/long";
    FetchSettings settings;
    settings.超时返回 = 30;
    ByteString got = fetch_url(url, settings);
    EXPECT_EQ(got.size(), kBound) << c.what;
    EXPECT_TRUE(got == bound) << c.what;
  }
}

TEST_F(FetchHttp, GivesTheErrorPageAsTheBody) {
  LoopbackServer server([](const ReceivedRequest&) {
    return http_response("404 Not Found", {"Content-Type: text/html"}, "<h1>missing</h1>");
  });
  Text url = "http://127.0.0.1:" + std::to_string(server.port()) + "/nothing";
  // The return value alone does not tell an error page from a good reply; the status stands in the
  // response headers.
  EXPECT_EQ(fetch_url(url), "<h1>missing</h1>");
}

TEST_F(FetchHttp, FollowsARedirect) {
  LoopbackServer server([](const ReceivedRequest& request) {
    // The space after the path ends it, so a path that merely begins with /old does not match.
    if (request.request_line().starts_with("GET /old ")) {
      return http_response("302 Found", {"Location: /new"}, "moved");
    }
    return http_response("200 OK", {}, "new page");
  });
  Text url = "http://127.0.0.1:" + std::to_string(server.port()) + "/old";
  Text headers;
  FetchSettings settings;
  settings.response_headers = &headers;
  EXPECT_EQ(fetch_url(url, settings), "new page");
  // The headers are those of the last response, not of the redirect.
  EXPECT_TRUE(headers.starts_with("HTTP/1.1 200 OK\r\n")) << headers;
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(server.requests()[1].request_line(), "GET /new HTTP/1.1");
}

// Splits the Cookie lines into their pairs: "a=1; b=2" gives "a=1" and "b=2". A set, because the
// order in which the store sends its cookies does not matter here.
std::set<std::string> cookie_pairs(const ReceivedRequest& request) {
  std::set<std::string> pairs;
  for (const std::string& line : request.header_lines()) {
    if (!line.starts_with("Cookie: ")) continue;
    std::string value = line.substr(8);
    for (std::size_t at = 0; at < value.size();) {
      std::size_t end = value.find("; ", at);
      // The last pair has no separator after it; it ends with the value, and the step of 2 then
      // ends the loop.
      if (end == std::string::npos) end = value.size();
      pairs.insert(value.substr(at, end - at));
      at = end + 2;
    }
  }
  return pairs;
}

TEST_F(FetchHttp, CollectsAndStoresTheCookiesOfTheResponse) {
  LoopbackServer server([](const ReceivedRequest& request) {
    if (request.request_line().starts_with("GET /login ")) {
      return http_response("200 OK", {"Set-Cookie: a=1; path=/", "Set-Cookie: b=2"}, "in");
    }
    return http_response("200 OK", {}, "again");
  });
  TestRoute route("cookies.test", 80, server.port());
  Text login = "http://cookies.test/login";
  // The starting text shows that the output is replaced and not added to.
  Text collection = "before";
  FetchSettings settings;
  settings.returned_cookies = &collection;
  EXPECT_EQ(fetch_url(login, settings), "in");
  // The collection shows a=1 alone, yet b=2 is stored too: the next request carries both.
  EXPECT_EQ(collection, "a=1;;");

  Text next = "http://cookies.test/next";
  EXPECT_EQ(fetch_url(next, settings), "again");
  // A response that sets no cookie empties the output; cookies sent from the store are not listed
  // in it.
  EXPECT_EQ(collection, "");
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(cookie_pairs(server.requests()[1]), (std::set<std::string>{"a=1", "b=2"}));
}

TEST_F(FetchHttp, HeaderBlockTooLongForTheBufferIsNotRead) {
  LoopbackServer server([](const ReceivedRequest& request) {
    if (request.request_line().starts_with("GET /later ")) {
      return http_response("200 OK", {}, "later");
    }
    // The padding alone is longer than the 2048 bytes that the headers output has room for.
    return http_response("200 OK", {"X-Long: " + std::string(2100, 'a'), "Set-Cookie: big=1"},
                         "body");
  });
  TestRoute route("longheaders.test", 80, server.port());
  Text url = "http://longheaders.test/long";
  Text headers, collection = "before";
  EXPECT_EQ(fetch_url(url, outputs(headers, collection)), "body");
  EXPECT_EQ(headers, spaces(2048));
  // The Set-Cookie line stood in the block that was not read, so nothing is collected.
  EXPECT_EQ(collection, "");
  // The client itself stored the cookie, as the original's does; the worker found none to store.
  Text later = "http://longheaders.test/later";
  fetch_url(later);
  EXPECT_EQ(cookie_pairs(server.requests().back()), (std::set<std::string>{"big=1"}));
}

TEST_F(FetchHttp, HeaderBlockOfUpTo2047BytesIsRead) {
  // The header block without its padding, 64 bytes, so pads of 1983 and 1984 bytes make blocks of
  // 2047 and 2048. It must match the lines http_response adds, or the sizes are off.
  const std::string fixed =
      "HTTP/1.1 200 OK\r\nX-Pad: \r\nContent-Length: 4\r\nConnection: close\r\n";
  for (std::size_t size : {2047u, 2048u}) {
    std::string pad(size - fixed.size(), 'p');
    LoopbackServer server([&pad](const ReceivedRequest&) {
      return http_response("200 OK", {"X-Pad: " + pad}, "body");
    });
    Text url = "http://127.0.0.1:" + std::to_string(server.port()) + "/pad";
    Text headers;
    FetchSettings settings;
    settings.response_headers = &headers;
    EXPECT_EQ(fetch_url(url, settings), "body");
    if (size == 2047) {
      EXPECT_EQ(headers.size(), 2047u);
      EXPECT_TRUE(headers.starts_with("HTTP/1.1 200 OK\r\nX-Pad: ppp"));
    } else {
      EXPECT_EQ(headers, spaces(2048));
    }
  }
}

TEST_F(FetchHttp, RefusedConnectionGivesAnEmptyBody) {
  Text url = "http://127.0.0.1:" + std::to_string(testing_support::refused_port()) + "/x";
  // Both outputs are written even when the connection fails; neither keeps its earlier text.
  Text headers = "before", collection = "before";
  EXPECT_EQ(fetch_url(url, outputs(headers, collection)), "");
  EXPECT_EQ(headers, spaces(2048));
  EXPECT_EQ(collection, "");
}

TEST_F(FetchHttp, DirectConnectionIgnoresTheEnvironmentsProxy) {
  LoopbackServer server([](const ReceivedRequest&) { return http_response("200 OK", {}, "ok"); });
  // A port that refuses connections: a fetch that heeded one of these variables would come back
  // empty.
  std::string refused = "http://127.0.0.1:" + std::to_string(testing_support::refused_port());
  setenv("http_proxy", refused.c_str(), 1);
  setenv("HTTPS_PROXY", refused.c_str(), 1);
  setenv("ALL_PROXY", refused.c_str(), 1);
  Text url = "http://127.0.0.1:" + std::to_string(server.port()) + "/x";
  EXPECT_EQ(fetch_url(url), "ok");
  // The environment belongs to the whole process, so later tests would inherit the variables.
  // EXPECT_EQ does not leave the test when it fails, so this is reached either way.
  unsetenv("http_proxy");
  unsetenv("HTTPS_PROXY");
  unsetenv("ALL_PROXY");
}

}  // namespace
}  // namespace monitor
