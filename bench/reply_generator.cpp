// Realistic replies of the three endpoints, grown to a given size with further trades.
#include "reply_generator.h"

#include <cstdio>

namespace bench_support {
namespace {

// Everything derives from i, so replies are the same in each run. For i = 3725 the time is
// 10:02:05, the price 6.25 and the mineral 126. The hours run from 9 to 16 and start over after
// 28,800 trades.
std::string trade(std::size_t i, const char* time_key) {
  char text[160];
  std::snprintf(text, sizeof text,
                R"({"%s":"2026-12-21 %02zu:%02zu:%02zu","price":"%zu.%02zu","mineral":"%zu"})",
                time_key, 9 + i / 3600 % 8, i / 60 % 60, i % 60, 4 + i % 3, i % 100, 1 + i % 400);
  return text;
}

// `head`, then trades until the text reaches `size`, then `tail`.
std::string grow(std::string head, const char* time_key, const std::string& tail,
                 std::size_t size) {
  // The spare 200 covers the last trade, at most 66 characters, so the loop never reallocates.
  head.reserve(size + 200);
  // If head and tail already reach the size, no trade is added and the array stays empty.
  for (std::size_t i = 0; head.size() + tail.size() < size; ++i) {
    if (i) head += ",";
    head += trade(i, time_key);
  }
  return head + tail;
}

}  // namespace

std::string current_price_reply(std::size_t size) {
  return grow(R"({"status":1,"data":{"price":"5.16","buy":"5.15","sell":"5.17","maxprice":"5.23",)"
              R"("minprice":"4.93","volume":"6158","statdate":"1987648163","year_maxprice":"6.48",)"
              R"("year_minprice":"3.02","change":"+0.16"},"history":[)",
              "time", "]}", size);
}

std::string market_overview_reply(std::size_t size) {
  return grow(R"({"status":1,"data":[)", "time", "]}", size);
}

// Entries 0 to 4 are buys and 5 to 9 sells, priced 5.00 to 5.09. At k = 5 the bracket text
// replaces the comma. The price appends k as one digit, so k must stay below 10.
std::string top_five_reply(std::size_t size) {
  std::string book = R"({"status":1,"data":{"buy":[)";
  for (int k = 0; k < 10; ++k) {
    if (k == 5)
      book += R"(],"sell":[)";
    else if (k)
      book += ",";
    book += R"({"price":"5.0)" + std::to_string(k) + R"(","mineral":")" + std::to_string(100 + k) +
            R"("})";
  }
  return grow(book + R"(],"deal":[)", "deal_time", "]}}", size);
}

}  // namespace bench_support
