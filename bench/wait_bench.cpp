// The user-interface thread's CPU time while a fetch waits 10 s for a server that never answers.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <ctime>

#include "net/fetch.h"
#include "support/loopback_server.h"

namespace {

// Reads the calling thread's CPU clock before and after fetch_url and reports the difference as a
// share of the wait. The loopback server's handler returns no reply, so the fetch runs into its
// time limit.
double thread_cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void WaitForSlowServer(benchmark::State& state) {
  testing_support::LoopbackServer server(
      [](const testing_support::ReceivedRequest&) { return std::nullopt; });
  double cpu = 0;
  for (auto _ : state) {
    monitor::Text url = "http://127.0.0.1:" + std::to_string(server.port()) + "/slow";
    monitor::FetchSettings settings;
    // The counter below divides by this same 10 s, so both must change together.
    settings.超时返回 = 10;
    double before = thread_cpu_seconds();
    monitor::fetch_url(url, settings);
    cpu += thread_cpu_seconds() - before;
  }
  // With one iteration, 0.5 s of CPU time gives 0.5 * 100 / 10 = 5 percent.
  state.counters["ui_cpu_percent"] =
      benchmark::Counter(cpu * 100.0 / (10.0 * static_cast<double>(state.iterations())));
}

}  // namespace

BENCHMARK(WaitForSlowServer)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt is told of one argument only, which leaves the benchmark flags in argv for Initialize.
  int qt_argc = 1;
  QApplication application(qt_argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
