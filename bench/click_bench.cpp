// One click's three fetches from the sample trading service through a relay that delays each
// direction, beside curl's easy interface making the same requests over one kept connection; the
// first click of a fresh process beside the curl tool's first byte, and a click that must open a
// new connection.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <openssl/ssl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "click_urls.h"
#include "delay_relay.h"
#include "net/fetch.h"
#include "platform/wininet/wininet.h"
#include "support/default_request.h"
#include "support/loopback_server.h"
#include "support/server_connection.h"
#include "support/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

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

struct Setup {
  bench_support::DelayRelay relay{start_service()};
  std::string host = monitor::url_host(monitor::market_overview_url());
  std::string connect_to = host + ":443:127.0.0.1:" + std::to_string(relay.port());
  std::array<monitor::Text, 3> urls = bench_support::click_urls();

  // What the test route trusts: the system's certificates and the test CA, in one file for the
  // curl tool and in one store, read once, for the floor.
  testing_support::TempFolder folder{"click-bench"};
  std::string trusted = (folder.path() / "trusted.pem").string();
  X509_STORE* floor_store = X509_STORE_new();

  Setup() {
    std::ofstream(trusted) << testing_support::read_file(system_ca_file()) << "\n"
                           << testing_support::read_file(testing_support::test_ca_file());
    X509_STORE_set_flags(floor_store, X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN);
    X509_STORE_load_file(floor_store, trusted.c_str());
    platform::wininet::set_test_route(connect_to, testing_support::test_ca_file());
    // The store's read and the first connection come before any row is timed.
    for (monitor::Text url : urls) monitor::fetch_url(url);
  }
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

void click(benchmark::State& state) {
  for (monitor::Text url : setup().urls) {
    if (monitor::fetch_url(url).empty()) state.SkipWithError("empty reply");
  }
}

void Click(benchmark::State& state) {
  setup().relay.set_delay(std::chrono::milliseconds(state.range(0)));
  int before = setup().relay.connections();
  for (auto _ : state) click(state);
  report_handshakes(state, before);
}

// The kept connection is gone when the click starts, as after the service closed it.
void NewConnectionClick(benchmark::State& state) {
  setup().relay.set_delay(std::chrono::milliseconds(0));
  int before = setup().relay.connections();
  for (auto _ : state) {
    setup().relay.drop_connections();
    Clock::time_point start = Clock::now();
    click(state);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  report_handshakes(state, before);
}

// The number a command writes, or 0 when it writes none.
double number_from(const std::string& command) {
  double number = 0;
  if (std::FILE* out = popen(command.c_str(), "r")) {
    if (std::fscanf(out, "%lf", &number) != 1) number = 0;
    pclose(out);
  }
  return number;
}

// A fresh process of the demo build: its window shows, the user clicks half a second later.
void FirstClick(benchmark::State& state) {
  setup().relay.set_delay(std::chrono::milliseconds(0));
  std::string command = std::string(FIRST_CLICK) + " " + std::to_string(setup().relay.port()) +
                        " " + testing_support::test_ca_file();
  for (auto _ : state) {
    double microseconds = number_from(command);
    if (microseconds <= 0) state.SkipWithError("the click got no reply");
    state.SetIterationTime(microseconds * 1e-6);
  }
}

// The curl tool's own time to the first byte of the quote, on a connection of its own.
void CurlFirstByte(benchmark::State& state) {
  setup().relay.set_delay(std::chrono::milliseconds(0));
  std::string command = "curl -s -o /dev/null -w '%{time_starttransfer}' --connect-to " +
                        setup().connect_to + " --cacert " + setup().trusted + " '" +
                        setup().urls[0] + "'";
  for (auto _ : state) {
    double seconds = number_from(command);
    if (seconds <= 0) state.SkipWithError("curl got no reply");
    state.SetIterationTime(seconds);
  }
}

// Curl's write callback has to return the number of bytes it took; any other number makes curl
// abort the transfer.
std::size_t keep(char* data, std::size_t size, std::size_t count, void* reply) {
  static_cast<std::string*>(reply)->append(data, size * count);
  return size * count;
}

CURLcode use_floor_store(CURL*, void* context, void*) {
  SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(context), setup().floor_store);
  return CURLE_OK;
}

// The floor: one easy handle, so one kept connection, with the request lines the fetch sends and
// a trust store read once, as the fetch has.
void ClickFloor(benchmark::State& state) {
  static std::string reply;
  static CURL* easy = [] {
    CURL* made = curl_easy_init();
    static curl_slist* route = curl_slist_append(nullptr, setup().connect_to.c_str());
    static curl_slist* lines =
        curl_slist_append(curl_slist_append(nullptr, testing_support::kDefaultAccept.c_str()),
                          "Accept-Language: zh-cn");
    curl_easy_setopt(made, CURLOPT_CONNECT_TO, route);
    curl_easy_setopt(made, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(made, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(made, CURLOPT_SSL_CTX_FUNCTION, use_floor_store);
    curl_easy_setopt(made, CURLOPT_HTTPHEADER, lines);
    curl_easy_setopt(made, CURLOPT_USERAGENT, testing_support::kDefaultAgent.c_str());
    curl_easy_setopt(made, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(made, CURLOPT_WRITEDATA, &reply);
    // Its connection is made before any row is timed.
    curl_easy_setopt(made, CURLOPT_URL, setup().urls[0].c_str());
    curl_easy_perform(made);
    return made;
  }();
  setup().relay.set_delay(std::chrono::milliseconds(state.range(0)));
  int before = setup().relay.connections();
  for (auto _ : state) {
    for (const std::string& url : setup().urls) {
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

// A fresh process a turn: a few turns make a repetition.
void processes(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
}

}  // namespace

BENCHMARK(Click)->Apply(delays);
BENCHMARK(ClickFloor)->Apply(delays);
BENCHMARK(NewConnectionClick)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(0.5);
BENCHMARK(FirstClick)->Apply(processes);
BENCHMARK(CurlFirstByte)->Apply(processes);

BENCHMARK_MAIN();
