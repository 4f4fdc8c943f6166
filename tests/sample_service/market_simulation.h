// A small simulated market whose figures move from one request to the next.
#pragma once

#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace sample_service {

// Each call moves the market one step and gives the reply of one endpoint as JSON text.
class MarketSimulation {
 public:
  explicit MarketSimulation(unsigned seed);

  std::string current_price();
  std::string market_overview();
  std::string top_five();

 private:
  // Moves the price by a small random step and records a trade at it.
  void step();
  std::string price_text(double price) const;
  std::string clock_text(int seconds_of_day) const;

  std::mutex mutex_;
  std::mt19937 random_;
  double price_ = 5.12;
  double open_ = 5.00;
  double high_ = 5.12;
  double low_ = 5.12;
  long volume_ = 0;
  int clock_ = 9 * 3600 + 30 * 60;
  struct Trade {
    int clock;
    double price;
    int quantity;
  };
  std::vector<Trade> trades_;
};

}  // namespace sample_service
