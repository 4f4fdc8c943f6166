// Connections kept alive between fetches: one for a click's fetches to one host, a fresh one
// where the kept one is gone or still busy, and none shared across hosts, ports or proxies.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "net/fetch.h"
#include "support/keep_alive_server.h"
#include "support/server_connection.h"
#include "support/watchdog.h"

namespace monitor {
namespace {

using testing_support::Connection;
using testing_support::KeepAliveServer;
using testing_support::kept_response;
using testing_support::LoopbackServer;
using testing_support::ReceivedRequest;
using testing_support::TestRoute;

// Answers each request with its own path, so that a reply that went astray shows.
std::optional<std::string> echo_path(const ReceivedRequest& request) {
  std::string line = request.request_line();
  std::size_t path = line.find(' ') + 1;
  return kept_response("200 OK", {}, line.substr(path, line.rfind(' ') - path));
}

class FetchConnections : public testing::Test {
 protected:
  testing_support::Watchdog watchdog_{std::chrono::seconds(60)};
};

TEST_F(FetchConnections, OneClicksFetchesToOneHostShareOneConnection) {
  for (LoopbackServer::Tls tls :
       {LoopbackServer::Tls::none, LoopbackServer::Tls::test_certificate}) {
    bool secure = tls == LoopbackServer::Tls::test_certificate;
    // The test certificate names localhost.
    std::string host = secure ? "localhost" : "click.test";
    KeepAliveServer server(
        [](const ReceivedRequest& request) -> std::optional<std::string> {
          if (request.request_line().starts_with("GET /price")) {
            return kept_response("200 OK", {"Set-Cookie: visit=1"}, "price");
          }
          return echo_path(request);
        },
        tls);
    TestRoute route(host, secure ? 443 : 80, server.port());
    std::string base = (secure ? "https://" : "http://") + host;
    Text price = base + "/price?rand=0.1", overview = base + "/overview",
         top = base + "/top?rand=0.2";
    EXPECT_EQ(fetch_url(price), "price");
    EXPECT_EQ(fetch_url(overview), "/overview");
    EXPECT_EQ(fetch_url(top), "/top?rand=0.2");
    EXPECT_EQ(server.connections(), 1) << base;
    EXPECT_EQ(server.request_connections(), (std::vector<int>{1, 1, 1})) << base;
    // The kept connection carries the cookie store's cookies as a new one would.
    EXPECT_EQ(server.requests()[2].header("Cookie"), "visit=1") << base;
    EXPECT_EQ(server.requests()[2].header("Connection"), std::nullopt) << base;
  }
}

TEST_F(FetchConnections, ConnectionTheServerClosedIsReplaced) {
  for (LoopbackServer::Tls tls :
       {LoopbackServer::Tls::none, LoopbackServer::Tls::test_certificate}) {
    bool secure = tls == LoopbackServer::Tls::test_certificate;
    KeepAliveServer server(echo_path, tls);
    std::string host = secure ? "localhost" : "closing.test";
    TestRoute route(host, secure ? 443 : 80, server.port());
    std::string base = (secure ? "https://" : "http://") + host;
    Text first = base + "/first", second = base + "/second", third = base + "/third";
    EXPECT_EQ(fetch_url(first), "/first");
    server.close_connections();
    EXPECT_EQ(fetch_url(second), "/second") << base;
    EXPECT_EQ(fetch_url(third), "/third") << base;
    EXPECT_EQ(server.request_connections(), (std::vector<int>{1, 2, 2})) << base;
  }
}

// A service that sends something on the idle connection after its answer: the next fetch does
// not take it for its own reply, and the connection does not carry that fetch's request.
TEST_F(FetchConnections, KeptConnectionWithBytesWaitingOrTlsEndedIsReplaced) {
  const std::string stray = kept_response("200 OK", {}, "/stray");
  struct Case {
    const char* what;
    std::function<void(Connection&)> speak;
    bool tls_only;
  } cases[] = {
      {"a stray response", [&](Connection& c) { c.write_received(stray); }, false},
      {"junk bytes", [](Connection& c) { c.write_received("\x01junk\r\n"); }, false},
      {"a TLS close_notify", [](Connection& c) { c.end_tls_session(); }, true},
  };
  for (const Case& c : cases) {
    for (bool secure : {false, true}) {
      if (c.tls_only && !secure) continue;
      KeepAliveServer server(
          echo_path, secure ? LoopbackServer::Tls::test_certificate : LoopbackServer::Tls::none);
      std::string host = secure ? "localhost" : "stray.test";
      TestRoute route(host, secure ? 443 : 80, server.port());
      std::string base = (secure ? "https://" : "http://") + host;
      Text first = base + "/first", second = base + "/second";
      EXPECT_EQ(fetch_url(first), "/first");
      server.on_idle_connections(c.speak);
      EXPECT_EQ(fetch_url(second), "/second") << c.what << " " << base;
      EXPECT_EQ(server.request_connections(), (std::vector<int>{1, 2})) << c.what << " " << base;
    }
  }
}

TEST_F(FetchConnections, AbandonedWorkerClosesItsConnectionAndHoldsUpNoFetch) {
  KeepAliveServer server([](const ReceivedRequest& request) -> std::optional<std::string> {
    if (request.request_line().starts_with("GET /slow")) return std::nullopt;
    return echo_path(request);
  });
  TestRoute route("abandon.test", 80, server.port());
  Text first = "http://abandon.test/first", slow = "http://abandon.test/slow",
       next = "http://abandon.test/next", last = "http://abandon.test/last";
  EXPECT_EQ(fetch_url(first), "/first");
  FetchSettings short_limit;
  short_limit.超时返回 = 1;
  // The slow request takes the kept connection and its worker is abandoned there.
  EXPECT_EQ(
      fetch_url(slow, short_limit),
      "超时返回，指定网站不能访问，或者你的网络出现问题，你可以把参数中的＂超时返回＂的值设置长一些。"_gbk);
  // The next fetch does not wait for that worker: it opens a connection of its own.
  EXPECT_EQ(fetch_url(next), "/next");
  // The abandoned worker closes its connection rather than hand it to a later fetch.
  server.wait_for_client_closes(1);
  EXPECT_EQ(fetch_url(last), "/last");
  EXPECT_EQ(server.request_connections(), (std::vector<int>{1, 1, 2, 2}));
}

TEST_F(FetchConnections, NoConnectionIsSharedAcrossHostsPortsOrTheProxyRoad) {
  KeepAliveServer server(echo_path), other(echo_path);
  TestRoute route("named.test", 80, server.port());
  std::string direct = "http://127.0.0.1:" + std::to_string(server.port());
  Text by_address = direct + "/address", by_name = "http://named.test/name",
       other_port = "http://127.0.0.1:" + std::to_string(other.port()) + "/other",
       proxied = direct + "/proxied", again = direct + "/again";
  FetchSettings through_proxy;
  through_proxy.proxy = "127.0.0.1:" + std::to_string(server.port());

  EXPECT_EQ(fetch_url(by_address), "/address");
  EXPECT_EQ(fetch_url(by_name), "/name");
  EXPECT_EQ(fetch_url(other_port), "/other");
  // The server is its own proxy here: the proxied request comes whole, on a connection of its own.
  EXPECT_EQ(fetch_url(proxied, through_proxy), proxied);
  EXPECT_EQ(fetch_url(again), "/again");

  EXPECT_EQ(server.request_connections(), (std::vector<int>{1, 2, 3, 1}));
  EXPECT_EQ(server.requests()[2].request_line(), "GET " + proxied + " HTTP/1.1");
  EXPECT_EQ(other.request_connections(), (std::vector<int>{1}));
}

}  // namespace
}  // namespace monitor
