// A loopback HTTPS trading service for the refresh tests, answering from the test's own replies.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class LoopbackServer;
class TestRoute;

// Serves the three endpoints on the API host through the Internet layer's test route. Each
// endpoint's reply is made by a function of how many times that endpoint was asked before.
class SampleMarket {
 public:
  using Reply = std::function<std::string(int earlier_requests)>;

  SampleMarket(Reply current_price, Reply market_overview, Reply top_five);
  ~SampleMarket();

  // The paths asked for, query included, in the order the requests came.
  std::vector<std::string> paths() const;
  // Runs `action` on the server's thread just before it answers request number `n` (from 0).
  void before_answer(std::size_t n, std::function<void()> action);

 private:
  struct State;
  std::shared_ptr<State> state_;
  std::unique_ptr<LoopbackServer> server_;
  std::unique_ptr<TestRoute> route_;
};

}  // namespace testing_support
