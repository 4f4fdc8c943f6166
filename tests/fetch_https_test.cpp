// fetch_url over TLS against a loopback server with the build's test certificate.
#include <gtest/gtest.h>

#include <chrono>

#include "net/fetch.h"
#include "platform/wininet/wininet.h"
#include "support/loopback_server.h"
#include "support/watchdog.h"

namespace monitor {
namespace {

using testing_support::http_response;
using testing_support::LoopbackServer;
using testing_support::ReceivedRequest;
using testing_support::TestRoute;

// Checks what TLS changes in a fetch: the port used, the trust in the certificate and the handling
// of redirects. The TLS servers start with kTls, and a route leads localhost at port 443 to the
// server's real port. A reply therefore shows that the fetch asked for that host and port. One
// test sets its route by hand, without the test CA, and has to clear it again.
constexpr auto kTls = LoopbackServer::Tls::test_certificate;

class FetchHttps : public testing::Test {
 protected:
  testing_support::Watchdog watchdog_{std::chrono::seconds(60)};
};

TEST_F(FetchHttps, SendsTheSystemsOwnRequestToPort443) {
  LoopbackServer server([](const ReceivedRequest&) { return http_response("200 OK", {}, "{}"); },
                        kTls);
  // The route covers port 443 alone, so a fetch that went to the URL's 8443 would not reach this
  // server.
  TestRoute route("localhost", 443, server.port());
  // The port in the URL does not count for https.
  Text url = "https://localhost:8443/index.php/merchandise/get_stat_top_five?rand=0.75";
  EXPECT_EQ(fetch_url(url), "{}");
  ASSERT_EQ(server.requests().size(), 1u);
  // The Host line names no port, while the Referer repeats the URL as given, 8443 included.
  EXPECT_EQ(server.requests()[0].head,
            "GET /index.php/merchandise/get_stat_top_five?rand=0.75 HTTP/1.1\r\n"
            "Host: localhost\r\n"
            "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR "
            "2.0.50727; .NET CLR 3.0.04506.648; .NET CLR 3.5.21022)\r\n"
            "Accept: image/gif, image/bmp, image/x-xbitmap, image/jpeg, image/pjpeg, "
            "application/x-shockwave-flash, application/vnd.ms-excel, "
            "application/vnd.ms-powerpoint, application/msword, */*\r\n"
            "Referer: " +
                url +
                "\r\n"
                "Accept-Language: zh-cn\r\n"
                "\r\n");
}

TEST_F(FetchHttps, HttpsAnywhereInTheUrlMeansTls) {
  LoopbackServer server([](const ReceivedRequest&) { return http_response("200 OK", {}, "tls"); },
                        kTls);
  TestRoute route("localhost", 443, server.port());
  Text url = "http://localhost/r?to=https://other/";
  EXPECT_EQ(fetch_url(url), "tls");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].request_line(), "GET /r?to=https://other/ HTTP/1.1");
}

TEST_F(FetchHttps, UntrustedCertificateGivesAnEmptyBody) {
  struct Case {
    const char* what;
    LoopbackServer::Tls tls;
    std::string host;
    std::string extra_ca;
  };
  const Case cases[] = {
      // The route without the test CA: only the system's trust store counts.
      {"signed by a CA the store does not hold", kTls, "localhost", ""},
      {"self-signed", LoopbackServer::Tls::self_signed, "localhost",
       testing_support::test_ca_file()},
      {"for other names", kTls, "other.test", testing_support::test_ca_file()},
  };
  for (const Case& c : cases) {
    LoopbackServer server([](const ReceivedRequest&) { return http_response("200 OK", {}, "no"); },
                          c.tls);
    platform::wininet::set_test_route(c.host + ":443:127.0.0.1:" + std::to_string(server.port()),
                                      c.extra_ca);
    Text url = "https://" + c.host + "/x";
    Text headers;
    FetchSettings settings;
    settings.response_headers = &headers;
    EXPECT_EQ(fetch_url(url, settings), "") << c.what;
    EXPECT_EQ(headers, std::string(2048, ' ')) << c.what;
    EXPECT_TRUE(server.requests().empty()) << c.what;
  }
  platform::wininet::set_test_route("", "");
}

TEST_F(FetchHttps, FollowsRedirectsWhateverTheSettingSays) {
  LoopbackServer server(
      [](const ReceivedRequest& request) {
        if (request.request_line().starts_with("GET /old ")) {
          return http_response("301 Moved Permanently", {"Location: /new"}, "moved");
        }
        return http_response("200 OK", {}, "new page");
      },
      kTls);
  TestRoute route("localhost", 443, server.port());
  Text url = "https://localhost/old";
  FetchSettings settings;
  // Has no effect over https; on plain http the same setting gives the redirect itself.
  settings.follow_redirects = false;
  EXPECT_EQ(fetch_url(url, settings), "new page");
}

TEST_F(FetchHttps, DoesNotFollowARedirectToPlainHttp) {
  LoopbackServer plain([](const ReceivedRequest&) { return http_response("200 OK", {}, "plain"); });
  // Names the plain server by its address and real port, so it needs no route and would be reached
  // if the redirect were followed.
  std::string target = "http://127.0.0.1:" + std::to_string(plain.port()) + "/new";
  LoopbackServer server(
      [&target](const ReceivedRequest&) {
        return http_response("302 Found", {"Location: " + target}, "moved");
      },
      kTls);
  TestRoute route("localhost", 443, server.port());
  Text url = "https://localhost/old";
  Text headers;
  FetchSettings settings;
  settings.response_headers = &headers;
  // Not even the redirect's own body "moved" is given, though its headers are.
  EXPECT_EQ(fetch_url(url, settings), "");
  EXPECT_TRUE(headers.starts_with("HTTP/1.1 302 Found\r\n")) << headers;
  EXPECT_TRUE(plain.requests().empty());
}

}  // namespace
}  // namespace monitor
