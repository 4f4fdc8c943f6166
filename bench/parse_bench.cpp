// The parse of each refresh (strip and extractions, no window) beside simdjson's DOM parse, and
// the parses of one click.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "market/order_book_refresh.h"
#include "market/quote_refresh.h"
#include "market/reply_strip.h"
#include "market/trades_refresh.h"
#include "reply_generator.h"

namespace {

using Generator = std::string (*)(std::size_t);

// The reply is made before the timed loop and passed as const, so each iteration parses the same
// bytes. The throughput uses the reply's actual length, which can be slightly above the size asked
// for.
void run_parse(benchmark::State& state, Generator generate,
               const std::function<void(const std::string&)>& parse) {
  const std::string reply = generate(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) parse(reply);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}

void run_simdjson(benchmark::State& state, Generator generate) {
  // simdjson may read a little past the end of its input, and padded_string supplies the spare
  // bytes for that.
  const simdjson::padded_string reply(generate(static_cast<std::size_t>(state.range(0))));
  // Kept outside the loop so that its buffers are reused; a new parser in each iteration would add
  // their allocation to the time.
  simdjson::dom::parser parser;
  for (auto _ : state) {
    auto document = parser.parse(reply);
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}

void Quote(benchmark::State& state) {
  run_parse(state, bench_support::current_price_reply, [](const std::string& reply) {
    benchmark::DoNotOptimize(monitor::quote_summary(monitor::strip_reply(reply)));
  });
}

// The stripping here keeps the brackets, unlike the quote and order-book parses, and is part of
// the measured time.
void Trades(benchmark::State& state) {
  run_parse(state, bench_support::market_overview_reply, [](const std::string& reply) {
    benchmark::DoNotOptimize(monitor::collect_trades(monitor::strip_reply_keeping_brackets(reply)));
  });
}

void OrderBook(benchmark::State& state) {
  run_parse(state, bench_support::top_five_reply, [](const std::string& reply) {
    benchmark::DoNotOptimize(monitor::order_book_items(monitor::strip_reply(reply)));
  });
}

// Takes the same generator as Quote, so at equal sizes both parse identical text and their
// throughputs can be compared directly.
void QuoteSimdjson(benchmark::State& state) {
  run_simdjson(state, bench_support::current_price_reply);
}
void TradesSimdjson(benchmark::State& state) {
  run_simdjson(state, bench_support::market_overview_reply);
}
void OrderBookSimdjson(benchmark::State& state) {
  run_simdjson(state, bench_support::top_five_reply);
}

std::string sample_reply(const char* name) {
  std::ifstream in(std::string(REPLIES_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The three parses of one click, of the sample replies: the share of a click that they take.
void ClickParse(benchmark::State& state) {
  const std::string quote = sample_reply("current_price.json");
  const std::string overview = sample_reply("market_overview_20.json");
  const std::string top_five = sample_reply("top_five.json");
  for (auto _ : state) {
    benchmark::DoNotOptimize(monitor::quote_summary(monitor::strip_reply(quote)));
    benchmark::DoNotOptimize(
        monitor::collect_trades(monitor::strip_reply_keeping_brackets(overview)));
    benchmark::DoNotOptimize(monitor::order_book_items(monitor::strip_reply(top_five)));
  }
}

// 65,536, 1,048,576 and 10,485,760 bytes. The generator adds whole trades, so a reply passes its
// size by less than one trade and its comma.
constexpr int64_t kSizes[] = {64 << 10, 1 << 20, 10 << 20};

void sizes(benchmark::internal::Benchmark* b) {
  for (int64_t size : kSizes) b->Arg(size);
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(Quote)->Apply(sizes);
BENCHMARK(QuoteSimdjson)->Apply(sizes);
BENCHMARK(Trades)->Apply(sizes);
BENCHMARK(TradesSimdjson)->Apply(sizes);
BENCHMARK(OrderBook)->Apply(sizes);
BENCHMARK(OrderBookSimdjson)->Apply(sizes);
BENCHMARK(ClickParse)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
