// The RegExp over the searches of the trades and the order-book parse, with and without its
// pattern cache, and the reads of their groups: at the size of the sample replies and at 1 MiB.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "market/order_book_refresh.h"
#include "market/reply_strip.h"
#include "market/trades_refresh.h"
#include "platform/com/com.h"
#include "platform/com/regexp_compile.h"
#include "platform/com/regexp_found.h"
#include "platform/com/regexp_search.h"
#include "reply_generator.h"
#include "text/marker_extraction.h"
#include "text/text_helpers.h"

namespace {

namespace com = platform::com;

std::string read_reply(const char* name) {
  std::ifstream in(std::string(REPLIES_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Range 0: the sample replies; 1: replies grown to 1 MiB.
std::string overview_reply(int64_t size) {
  return size == 0 ? read_reply("market_overview_25.json")
                   : bench_support::market_overview_reply(1 << 20);
}
std::string top_five_reply(int64_t size) {
  return size == 0 ? read_reply("top_five.json") : bench_support::top_five_reply(1 << 20);
}

// One search of the parse: a pattern the extraction builds and the text it searches.
struct Search {
  std::string pattern;
  std::string text;
};

Search search(const char* left, const char* right, const std::string& text) {
  return {monitor::escape_regex_chars(left) + "(.*?)" + monitor::escape_regex_chars(right), text};
}

// The eight searches of the trades and order-book parses, on the texts they cut out.
std::vector<Search> parse_searches(int64_t size) {
  std::string overview = monitor::strip_reply_keeping_brackets(overview_reply(size));
  std::string top_five = monitor::strip_reply(top_five_reply(size));
  monitor::Text none;
  monitor::Text deal_time = "deal_time";
  monitor::Text deal = "deal";
  monitor::Text end_mark = "@@@@@";
  std::string book = monitor::text_between(top_five, none, deal_time);
  std::string deals = monitor::text_between(top_five + end_mark, deal, end_mark);
  return {search(" ", ",pr", overview),      search("price:", ",min", overview),
          search("mineral:", ",", overview), search("price:", ",mi", book),
          search("mineral:", ",", book),     search("deal_time:", ",pri", deals),
          search("price:", ",min", deals),   search("mineral:", ",", deals)};
}

// The extraction's settings: letter case ignored, multi-line.
constexpr uint32_t kOptions =
    PCRE2_UTF | PCRE2_MATCH_UNSET_BACKREF | PCRE2_CASELESS | PCRE2_MULTILINE;

// One search as "Execute" runs it, each group read as the extraction reads it.
std::size_t run_search(const Search& s, bool pattern_cache) {
  com::SharedCode code = pattern_cache ? com::cached_pattern(s.pattern, kOptions)
                                       : com::compile_pattern(s.pattern, kOptions);
  auto found = std::make_shared<com::Found>();
  com::convert_subject(s.text, *found);
  com::find_matches(*code, true, *found);
  com::Variant group;
  for (std::size_t i = 0; i < found->count; ++i) found->put_text(i, 1, group);
  return found->count;
}

void run_searches(benchmark::State& state, bool pattern_cache) {
  const std::vector<Search> searches = parse_searches(state.range(0));
  for (auto _ : state) {
    for (const Search& s : searches) benchmark::DoNotOptimize(run_search(s, pattern_cache));
  }
}

void Searches(benchmark::State& state) { run_searches(state, true); }
void SearchesWithoutPatternCache(benchmark::State& state) { run_searches(state, false); }

// Every group read through the objects, as the matcher reads them: a match, its sub-matches and
// the group's text.
void ReadGroups(benchmark::State& state) {
  com::CoInitialize(nullptr);
  {
    std::vector<com::ObjectRef> collections;
    for (const Search& s : parse_searches(state.range(0))) {
      com::ObjectRef regexp = com::create_object("VBScript.RegExp");
      com::put(regexp, "IgnoreCase", true);
      com::put(regexp, "Multiline", true);
      com::put(regexp, "Global", true);
      com::put(regexp, "Pattern", s.pattern);
      collections.push_back(com::call_object(regexp, "Execute", {s.text}));
    }
    for (auto _ : state) {
      for (const com::ObjectRef& matches : collections) {
        auto count = static_cast<int32_t>(com::get_number(matches, "Count"));
        for (int32_t i = 0; i < count; ++i) {
          com::ObjectRef match = com::get_object(matches, "Item", {i});
          com::ObjectRef groups = com::get_object(match, "SubMatches");
          benchmark::DoNotOptimize(com::get_variant(groups, "Item", {0}));
        }
      }
    }
  }
  com::CoUninitialize();
}

// The whole trades and order-book parse, for scale.
void WholeParse(benchmark::State& state) {
  const std::string overview = overview_reply(state.range(0));
  const std::string top_five = top_five_reply(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        monitor::collect_trades(monitor::strip_reply_keeping_brackets(overview)));
    benchmark::DoNotOptimize(monitor::order_book_items(monitor::strip_reply(top_five)));
  }
}

void sizes(benchmark::internal::Benchmark* b) {
  b->ArgName("MiB")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
  b->Repetitions(50)->ReportAggregatesOnly(true)->MinTime(0.02);
}

}  // namespace

BENCHMARK(WholeParse)->Apply(sizes);
BENCHMARK(Searches)->Apply(sizes);
BENCHMARK(SearchesWithoutPatternCache)->Apply(sizes);
BENCHMARK(ReadGroups)->Apply(sizes);

BENCHMARK_MAIN();
