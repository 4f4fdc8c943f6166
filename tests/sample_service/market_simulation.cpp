// A small simulated market whose figures move from one request to the next.
#include "market_simulation.h"

#include <algorithm>
#include <cstdio>

namespace sample_service {
namespace {

// Produces JSON replies for a made-up market. Every request method takes the lock, moves the
// market one step and builds its reply before letting go, so a reply never mixes two states. The
// step updates price, day range, clock, volume and a short trade history, and the text helpers
// format them. The step itself takes no lock, because the mutex is not recursive and its callers
// already hold it.
constexpr std::size_t kOverviewTrades = 30;
constexpr double kTick = 0.01;

}  // namespace

MarketSimulation::MarketSimulation(unsigned seed) : random_(seed) {
  // Fills the history before the first request, since top_five reads the last five trades without
  // checking how many there are.
  for (std::size_t i = 0; i < kOverviewTrades; ++i) step();
}

void MarketSimulation::step() {
  std::normal_distribution<double> move(0.0, 0.03);
  std::uniform_int_distribution<int> quantity(1, 400);
  std::uniform_int_distribution<int> pause(1, 20);
  // The floor of one tick keeps the price above zero however long the walk runs.
  price_ = std::max(kTick, price_ + move(random_));
  high_ = std::max(high_, price_);
  low_ = std::min(low_, price_);
  clock_ = (clock_ + pause(random_)) % 86400;
  Trade trade{clock_, price_, quantity(random_)};
  volume_ += trade.quantity;
  trades_.push_back(trade);
  // Drops the oldest trade, so the history stays at 30 in time order, newest last.
  if (trades_.size() > kOverviewTrades) trades_.erase(trades_.begin());
}

std::string MarketSimulation::price_text(double price) const {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", price);
  return text;
}

std::string MarketSimulation::clock_text(int seconds_of_day) const {
  char text[16];
  // For 34215 this gives 34215 / 3600 = 9, 570 % 60 = 30 and a remainder of 15, so "09:30:15".
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds_of_day / 3600,
                seconds_of_day / 60 % 60, seconds_of_day % 60);
  return text;
}

std::string MarketSimulation::current_price() {
  std::lock_guard lock(mutex_);
  step();
  char change[32];
  // The plus flag writes a sign on gains too: 5.12 against an open of 5.00 gives "+0.12".
  std::snprintf(change, sizeof change, "%+.2f", price_ - open_);
  long circulating = 1987654321 - volume_;
  return "{\"status\":1,\"data\":{\"price\":\"" + price_text(price_) + "\",\"buy\":\"" +
         price_text(price_ - kTick) + "\",\"sell\":\"" + price_text(price_ + kTick) +
         "\",\"maxprice\":\"" + price_text(high_) + "\",\"minprice\":\"" + price_text(low_) +
         "\",\"volume\":\"" + std::to_string(volume_) + "\",\"statdate\":\"" +
         std::to_string(circulating) + "\",\"year_maxprice\":\"" +
         price_text(std::max(high_, 6.48)) + "\",\"year_minprice\":\"" +
         price_text(std::min(low_, 3.02)) + "\",\"change\":\"" + change + "\"}}";
}

std::string MarketSimulation::market_overview() {
  std::lock_guard lock(mutex_);
  step();
  std::string json = "{\"status\":1,\"data\":[";
  for (std::size_t i = 0; i < trades_.size(); ++i) {
    const Trade& trade = trades_[i];
    if (i) json += ",";
    json += "{\"time\":\"2026-12-21 " + clock_text(trade.clock) + "\",\"price\":\"" +
            price_text(trade.price) + "\",\"mineral\":\"" + std::to_string(trade.quantity) + "\"}";
  }
  return json + "]}";
}

std::string MarketSimulation::top_five() {
  std::lock_guard lock(mutex_);
  step();
  std::uniform_int_distribution<int> depth(50, 900);
  auto level = [&](double price) {
    return "{\"price\":\"" + price_text(price) + "\",\"mineral\":\"" +
           std::to_string(depth(random_)) + "\"}";
  };
  // Both sides are listed from the lowest price up.
  std::string json = "{\"status\":1,\"data\":{\"buy\":[";
  // At a price of 5.12 the buy side runs from 5.07 to 5.11 and the sell side from 5.13 to 5.17.
  for (int k = 5; k >= 1; --k) json += (k < 5 ? "," : "") + level(price_ - k * kTick);
  json += "],\"sell\":[";
  for (int k = 1; k <= 5; ++k) json += (k > 1 ? "," : "") + level(price_ + k * kTick);
  json += "],\"deal\":[";
  for (std::size_t i = 0; i < 5; ++i) {
    // Counts back from the end, so deals come newest first: of 30 trades, indexes 29 down to 25.
    const Trade& trade = trades_[trades_.size() - 1 - i];
    if (i) json += ",";
    json += "{\"deal_time\":\"" + clock_text(trade.clock) + "\",\"price\":\"" +
            price_text(trade.price) + "\",\"mineral\":\"" + std::to_string(trade.quantity) + "\"}";
  }
  return json + "]}}";
}

}  // namespace sample_service
