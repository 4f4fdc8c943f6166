// The trust store: read once by the process, whatever the order of the read and the first fetch,
// and every new connection verified against it.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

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

std::optional<std::string> ok(const ReceivedRequest&) { return http_response("200 OK", {}, "ok"); }

// The bytes the process has read so far (its "rchar"): files and sockets alike.
long long bytes_read() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return -1;
}

long long system_ca_file_size() {
  CURL* curl = curl_easy_init();
  char* file = nullptr;
  curl_easy_getinfo(curl, CURLINFO_CAINFO, &file);
  std::error_code error;
  auto size = file ? std::filesystem::file_size(file, error) : 0;
  curl_easy_cleanup(curl);
  return error ? 0 : static_cast<long long>(size);
}

class FetchTrust : public testing::Test {
 protected:
  testing_support::Watchdog watchdog_{std::chrono::seconds(60)};
  const long long store_size_ = system_ca_file_size();

  void SetUp() override { ASSERT_GT(store_size_, 0) << "no system CA file"; }
};

// The server closes every connection after its answer, so each fetch opens one and shakes hands.
TEST_F(FetchTrust, NewConnectionsDoNotReadTheStoreAgain) {
  LoopbackServer server(ok, LoopbackServer::Tls::test_certificate);
  TestRoute route("localhost", 443, server.port());
  Text url = "https://localhost/x";
  long long at_start = bytes_read();
  EXPECT_EQ(fetch_url(url), "ok");
  long long after_first = bytes_read();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(fetch_url(url), "ok");
  long long after_all = bytes_read();
  EXPECT_EQ(server.requests().size(), 5u);
  // At most one read of the store in all, and none for the four later connections.
  EXPECT_LT(after_first - at_start, store_size_ * 3 / 2);
  EXPECT_LT(after_all - after_first, store_size_ / 4);
}

TEST_F(FetchTrust, FetchDuringTheReadWaitsForItAndDoesNotReadAgain) {
  LoopbackServer server(ok, LoopbackServer::Tls::test_certificate);
  TestRoute route("localhost", 443, server.port());
  Text url = "https://localhost/x";
  long long at_start = bytes_read();
  platform::wininet::start_reading_trust_store();
  EXPECT_EQ(fetch_url(url), "ok");
  EXPECT_EQ(fetch_url(url), "ok");
  platform::wininet::start_reading_trust_store();
  EXPECT_EQ(fetch_url(url), "ok");
  EXPECT_LT(bytes_read() - at_start, store_size_ * 3 / 2);
}

// The store decides on every connection: one that once verified a host's certificate lets
// nothing through for the next connection to that host.
TEST_F(FetchTrust, CertificateThatTurnsSelfSignedIsRefusedOnTheNextConnection) {
  LoopbackServer valid(ok, LoopbackServer::Tls::test_certificate);
  LoopbackServer self_signed(ok, LoopbackServer::Tls::self_signed);
  Text url = "https://localhost/x";
  {
    TestRoute route("localhost", 443, valid.port());
    EXPECT_EQ(fetch_url(url), "ok");
  }
  TestRoute route("localhost", 443, self_signed.port());
  EXPECT_EQ(fetch_url(url), "");
  EXPECT_TRUE(self_signed.requests().empty());
}

}  // namespace
}  // namespace monitor
