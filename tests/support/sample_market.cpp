// A loopback HTTPS trading service for the refresh tests.
#include "support/sample_market.h"

#include <map>
#include <mutex>

#include "market/endpoints.h"
#include "net/fetch.h"
#include "support/loopback_server.h"

namespace testing_support {

// Plays the trading service's three endpoints over TLS, with a TestRoute leading the quote host's
// port 443 to the loopback server. This state is shared by the test's thread and the server's
// handler, under its mutex. Each request takes the next number, runs the action set for it and
// gets the body that its path's Reply makes.
struct SampleMarket::State {
  std::mutex mutex;
  std::map<std::string, Reply> replies;
  std::map<std::string, int> counts;
  std::map<std::size_t, std::function<void()>> actions;
  std::size_t answered = 0;
};

namespace {

// "GET /a/b?x=1 HTTP/1.1" gives "/a/b": begin is 4 and end is 8, at the question mark.
std::string path_without_query(const std::string& request_line) {
  std::size_t begin = request_line.find(' ') + 1;
  std::size_t end = request_line.find_first_of("? ", begin);
  return request_line.substr(begin, end - begin);
}

}  // namespace

SampleMarket::SampleMarket(Reply current_price, Reply market_overview, Reply top_five)
    : state_(std::make_shared<State>()) {
  state_->replies["/index.php/transaction/get_current_price"] = std::move(current_price);
  state_->replies["/index.php/transaction/get_market_overview"] = std::move(market_overview);
  state_->replies["/index.php/merchandise/get_stat_top_five"] = std::move(top_five);
  server_ = std::make_unique<LoopbackServer>(
      [state = state_](const ReceivedRequest& request) -> std::optional<std::string> {
        std::function<void()> action;
        std::string body;
        {
          std::lock_guard lock(state->mutex);
          // Requests are numbered from 0 over all paths. One for an unknown path uses up a number
          // too, but returns its 404 before any action runs.
          auto found = state->actions.find(state->answered++);
          if (found != state->actions.end()) action = found->second;
          std::string path = path_without_query(request.request_line());
          auto reply = state->replies.find(path);
          if (reply == state->replies.end()) return http_response("404 Not Found", {}, "");
          // The Reply gets 0 on its path's first request, then 1, and runs under the lock, so it
          // must not call before_answer.
          body = reply->second(state->counts[path]++);
        }
        // Runs without the lock, so it may call before_answer; the body is already chosen by then.
        if (action) action();
        return http_response("200 OK", {"Content-Type: application/json"}, body);
      },
      LoopbackServer::Tls::test_certificate);
  monitor::Text prefix = monitor::quote_url_prefix();
  route_ = std::make_unique<TestRoute>(monitor::url_host(prefix), 443, server_->port());
}

SampleMarket::~SampleMarket() = default;

std::vector<std::string> SampleMarket::paths() const {
  std::vector<std::string> paths;
  for (const ReceivedRequest& request : server_->requests()) {
    std::string line = request.request_line();
    std::size_t begin = line.find(' ') + 1;
    // Cuts between the first and last space, so the query stays in.
    paths.push_back(line.substr(begin, line.rfind(' ') - begin));
  }
  return paths;
}

void SampleMarket::before_answer(std::size_t n, std::function<void()> action) {
  std::lock_guard lock(state_->mutex);
  // A second action for the same number replaces the first.
  state_->actions[n] = std::move(action);
}

}  // namespace testing_support
