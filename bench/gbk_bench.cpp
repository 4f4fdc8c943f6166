// GBK to and from UTF-16 at the sizes of the replies and at 1 MiB, as the regular expressions use
// it.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/charset/gbk.h"
#include "reply_generator.h"

namespace {

// A time as the window's cells and the matches hold it, the sizes of the three replies (0.2 to
// 1.6 KB), then 1 MiB.
std::string reply_of_size(std::size_t size) {
  if (size < 100) return std::string("09:30:15").substr(0, size);
  if (size < 500) return bench_support::current_price_reply(size);
  if (size < 1000) return bench_support::top_five_reply(size);
  return bench_support::market_overview_reply(size);
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int64_t size : {8, 200, 650, 1600, 1 << 20}) b->Arg(size);
}

void GbkToUtf16(benchmark::State& state) {
  const std::string reply = reply_of_size(static_cast<std::size_t>(state.range(0)));
  std::u16string out;
  for (auto _ : state) {
    platform::charset::utf16_from_gbk(reply, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}

void Utf16ToGbk(benchmark::State& state) {
  const std::u16string units =
      platform::charset::utf16_from_gbk(reply_of_size(static_cast<std::size_t>(state.range(0))));
  std::string out;
  for (auto _ : state) {
    platform::charset::gbk_from_utf16(units, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * units.size()));
}

// One Chinese word at the end: the ASCII pass runs through the whole text before ICU takes over.
void GbkToUtf16ChineseAtTheEnd(benchmark::State& state) {
  const std::string reply =
      reply_of_size(static_cast<std::size_t>(state.range(0))) + "\xD6\xD0\xCE\xC4";
  std::u16string out;
  for (auto _ : state) {
    platform::charset::utf16_from_gbk(reply, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}

}  // namespace

BENCHMARK(GbkToUtf16)->Apply(sizes);
BENCHMARK(Utf16ToGbk)->Apply(sizes);
BENCHMARK(GbkToUtf16ChineseAtTheEnd)->Apply(sizes);

BENCHMARK_MAIN();
