// One click's three fetches from the sample trading service through a relay that delays each
// direction, beside curl's easy interface making the same requests over one kept connection.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "delay_relay.h"
#include "market/endpoints.h"
#include "net/fetch.h"
#include "platform/wininet/wininet.h"
#include "support/default_request.h"
#include "support/loopback_server.h"
#include "support/server_connection.h"
#include "support/temp_folder.h"

namespace {

// Global because an exit handler takes no arguments. It is 0 before the fork and -1 if the fork
// fails.
pid_t service_pid = 0;

// The test for a positive number matters: kill with 0 would signal this whole process group, and
// with -1 every process it may signal.
void stop_service() {
  if (service_pid > 0) kill(service_pid, SIGTERM);
}

// Probes with a real connection that is closed at once. It goes straight to the service, so the
// relay does not count it.
bool listens(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = testing_support::loopback_address(port);
  bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

// Starts the sample trading service on a free port and waits until it answers.
int start_service() {
  int port = testing_support::refused_port();
  std::string dir = TEST_CERT_DIR, port_text = std::to_string(port);
  std::string cert = dir + "/server.pem", key = dir + "/server-key.pem";
  service_pid = fork();
  if (service_pid == 0) {
    execl(SAMPLE_SERVICE, SAMPLE_SERVICE, port_text.c_str(), cert.c_str(), key.c_str(), nullptr);
    // Reached when execl fails. _exit ends the child without running exit handlers or flushing the
    // stdio buffers copied from the parent.
    _exit(127);
  }
  // Registered after the fork, so the handler belongs to the parent alone.
  std::atexit(stop_service);
  // At most 500 probes with 10 ms between them, about 5 seconds; a service that answers sooner
  // ends the wait early.
  for (int tries = 0; tries < 500 && !listens(port); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return port;
}

// Asks a fresh handle for curl's default certificate file. The path is copied before the cleanup
// because its memory belongs to curl, and a null answer becomes an empty string.
std::string system_ca_file() {
  CURL* easy = curl_easy_init();
  char* file = nullptr;
  curl_easy_getinfo(easy, CURLINFO_CAINFO, &file);
  std::string path = file ? file : "";
  curl_easy_cleanup(easy);
  return path;
}

// The order of the members matters, since they are initialised as declared: the relay starts the
// service first, connect_to then needs both host and the relay's port, and the constructor's body
// hands the finished route to the fetch code.
struct Setup {
  bench_support::DelayRelay relay{start_service()};
  std::string host = monitor::url_host(monitor::market_overview_url());
  // Curl's form is host:port:new host:new port. The connection goes to the relay, while the TLS
  // name and the Host header still carry the real host.
  std::string connect_to = host + ":443:127.0.0.1:" + std::to_string(relay.port());
  std::array<std::string, 3> urls = {monitor::quote_url_prefix() + "0.5",
                                     monitor::market_overview_url(),
                                     monitor::top_five_url_prefix() + "0.5"};

  // What the test route trusts: the system's certificates and the test CA.
  std::string trusted = testing_support::read_file(system_ca_file()) + "\n" +
                        testing_support::read_file(testing_support::test_ca_file());

  Setup() { platform::wininet::set_test_route(connect_to, testing_support::test_ca_file()); }
};

// Made on first use and never deleted, because the relay's detached threads go on using it until
// the process ends.
Setup& setup() {
  static Setup* made = new Setup;
  return *made;
}

// Divides the connections made since `before` by the clicks. Three new connections in each click
// give 3, while one connection kept over 100 clicks gives 0.01.
void report_handshakes(benchmark::State& state, int before) {
  state.counters["handshakes_per_click"] =
      benchmark::Counter(static_cast<double>(setup().relay.connections() - before) /
                         static_cast<double>(state.iterations()));
}

void Click(benchmark::State& state) {
  setup().relay.set_delay(std::chrono::milliseconds(state.range(0)));
  // Read after the setup and just before the loop, so connections of earlier runs are left out of
  // the count.
  int before = setup().relay.connections();
  for (auto _ : state) {
    for (const std::string& url : setup().urls) {
      monitor::Text address = url;
      if (monitor::fetch_url(address).empty()) state.SkipWithError("empty reply");
    }
  }
  report_handshakes(state, before);
}

// Curl's write callback has to return the number of bytes it took; any other number makes curl
// abort the transfer.
std::size_t keep(char* data, std::size_t size, std::size_t count, void* reply) {
  static_cast<std::string*>(reply)->append(data, size * count);
  return size * count;
}

// The floor: one easy handle, so one kept connection, with the request lines the fetch sends.
void ClickFloor(benchmark::State& state) {
  setup().relay.set_delay(std::chrono::milliseconds(state.range(0)));
  // One handle serves the runs of both delays, so a later run can start on a connection that is
  // already open. Curl does not copy the two lists, so they are static and live as long as the
  // handle.
  static CURL* easy = [] {
    CURL* made = curl_easy_init();
    static curl_slist* route = curl_slist_append(nullptr, setup().connect_to.c_str());
    static curl_slist* lines =
        curl_slist_append(curl_slist_append(nullptr, testing_support::kDefaultAccept.c_str()),
                          "Accept-Language: zh-cn");
    curl_easy_setopt(made, CURLOPT_CONNECT_TO, route);
    // CURL_BLOB_COPY makes curl keep its own copy, so this local struct may go out of scope.
    curl_blob trusted{setup().trusted.data(), setup().trusted.size(), CURL_BLOB_COPY};
    curl_easy_setopt(made, CURLOPT_CAINFO_BLOB, &trusted);
    curl_easy_setopt(made, CURLOPT_HTTPHEADER, lines);
    curl_easy_setopt(made, CURLOPT_USERAGENT, testing_support::kDefaultAgent.c_str());
    curl_easy_setopt(made, CURLOPT_WRITEFUNCTION, keep);
    return made;
  }();
  int before = setup().relay.connections();
  std::string reply;
  // Set anew in each run: `reply` is local, and the static handle would otherwise keep a pointer
  // to the previous run's string.
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &reply);
  for (auto _ : state) {
    for (const std::string& url : setup().urls) {
      // The write callback appends, so without this the test for an empty reply would see the last
      // transfer's bytes.
      reply.clear();
      curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
      curl_easy_setopt(easy, CURLOPT_REFERER, url.c_str());
      if (curl_easy_perform(easy) != CURLE_OK || reply.empty()) state.SkipWithError("no reply");
    }
  }
  report_handshakes(state, before);
}

// The delay applies to each direction, so 10 means 20 ms for a round trip. Most of that is
// waiting, which CPU time would not show, hence the real time.
void delays(benchmark::internal::Benchmark* b) {
  b->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
}

}  // namespace

BENCHMARK(Click)->Apply(delays);
BENCHMARK(ClickFloor)->Apply(delays);

BENCHMARK_MAIN();
