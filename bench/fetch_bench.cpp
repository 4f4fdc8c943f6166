// fetch_url of a 10 MiB body from a loopback server, beside the curl command-line tool.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "net/fetch.h"
#include "support/loopback_server.h"

namespace {

using testing_support::LoopbackServer;

// 10 << 20 is 10,485,760 bytes.
constexpr std::size_t kBody = 10 << 20;

// Started on first use and shared by both benchmarks. The response is static as well, so the 10
// MiB body is built once and not again for each request.
LoopbackServer& server() {
  static LoopbackServer instance([](const testing_support::ReceivedRequest&) {
    static const std::string response =
        testing_support::http_response("200 OK", {}, std::string(kBody, 'x'));
    return response;
  });
  return instance;
}

std::string url() { return "http://127.0.0.1:" + std::to_string(server().port()) + "/body"; }

void FetchUrl(benchmark::State& state) {
  for (auto _ : state) {
    monitor::Text address = url();
    // Comparing the full size also catches a body that was cut off, not just an empty one.
    if (monitor::fetch_url(address).size() != kBody) state.SkipWithError("short body");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBody));
}

// Each iteration starts a shell and a curl process, so their start-up is part of the measured
// time. Building the command calls url(), which has the server running before the timing begins.
void CurlCommand(benchmark::State& state) {
  const std::string command = "curl -s -o /dev/null " + url();
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("curl failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBody));
}

}  // namespace

// Real time, because the work of the child process is not in this thread's CPU time.
BENCHMARK(FetchUrl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(CurlCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

BENCHMARK_MAIN();
