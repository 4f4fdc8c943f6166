// The fetch's time-out: the message in place of the body, events during the wait, and a worker
// that is abandoned harmlessly.
#include <gtest/gtest.h>

#include <QTimer>

#include <chrono>
#include <future>
#include <thread>

#include "net/fetch.h"
#include "support/core_application.h"
#include "support/loopback_server.h"
#include "support/watchdog.h"

namespace monitor {
namespace {

using testing_support::http_response;
using testing_support::LoopbackServer;
using testing_support::ReceivedRequest;

// Full text that fetch_url hands back in place of a body when the wait runs out. A time-out has no
// separate error value here, so the tests recognise it by comparing the whole result with this
// constant.
const ByteString kTimeOutMessage =
    "超时返回，指定网站不能访问，或者你的网络出现问题，你可以把参数中的＂超时返回＂的值设置长一些。"_gbk;

// An empty optional leaves the request without an answer, so the fetch can end only through its
// own limit.
std::optional<std::string> never_answer(const ReceivedRequest&) { return std::nullopt; }

// gtest builds a new fixture for each test, so the 60 seconds are counted per test. They have to
// exceed the longest wait that a test sets up on purpose.
class FetchTimeout : public testing::Test {
 protected:
  testing_support::Watchdog watchdog_{std::chrono::seconds(60)};
};

// Settings with a limit in seconds. The two output pointers are optional; the texts behind them
// belong to the caller and must outlive the fetch_url call.
FetchSettings limit(int32_t seconds, Text* headers = nullptr, Text* cookies = nullptr) {
  FetchSettings settings;
  settings.超时返回 = seconds;
  settings.response_headers = headers;
  settings.returned_cookies = cookies;
  return settings;
}

// The other tests compare against the same constant, so a wrongly converted literal could slip
// past them. The size is 47 characters of two bytes each, and the eight bytes are the first four
// characters.
TEST_F(FetchTimeout, MessageIsTheNinetyFourGbkBytes) {
  ASSERT_EQ(kTimeOutMessage.size(), 94u);
  EXPECT_EQ(kTimeOutMessage.substr(0, 8), "\xB3\xAC\xCA\xB1\xB7\xB5\xBB\xD8");
}

TEST_F(FetchTimeout, ServerThatNeverAnswersGivesTheMessageAndTheWorkerGivesUp) {
  LoopbackServer server(never_answer);
  Text url = "http://127.0.0.1:" + std::to_string(server.port()) + "/slow";
  // Starting values that a time-out has to leave alone: an output overwritten with even an empty
  // text would fail the checks below.
  Text headers = "kept", cookies = "kept";
  EXPECT_EQ(fetch_url(url, limit(1, &headers, &cookies)), kTimeOutMessage);
  EXPECT_EQ(headers, "kept");
  EXPECT_EQ(cookies, "kept");
  // The abandoned worker stops its exchange: the connection is closed from its side.
  server.wait_for_unanswered_close();

  // A fresh server and a second fetch show that the abandoned exchange does not spoil later ones.
  LoopbackServer next([](const ReceivedRequest&) { return http_response("200 OK", {}, "ok"); });
  Text again = "http://127.0.0.1:" + std::to_string(next.port()) + "/x";
  EXPECT_EQ(fetch_url(again, limit(10)), "ok");
}

TEST_F(FetchTimeout, ServerThatStallsInTheBodyGivesTheMessageAndTheWorkerGivesUp) {
  // Hold::after_answer matters here: the connection has to stay open after the partial answer for
  // the body to stall.
  LoopbackServer server(
      [](const ReceivedRequest&) {
        // The header promises 100000 bytes and 5000 arrive, so the body stays 95000 short. The
        // part received must not be returned.
        return "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + std::string(5000, 'b');
      },
      LoopbackServer::Tls::none, LoopbackServer::Hold::after_answer);
  Text url = "http://127.0.0.1:" + std::to_string(server.port()) + "/stall";
  EXPECT_EQ(fetch_url(url, limit(1)), kTimeOutMessage);
  server.wait_for_unanswered_close();
}

// The server would answer, yet a limit of 0 leaves no time for it and the result is still the
// message.
TEST_F(FetchTimeout, LimitZeroTimesOutAtOnce) {
  LoopbackServer server([](const ReceivedRequest&) { return http_response("200 OK", {}, "ok"); });
  Text url = "http://127.0.0.1:" + std::to_string(server.port()) + "/x";
  EXPECT_EQ(fetch_url(url, limit(0)), kTimeOutMessage);
}

// The single recorded request shows that the exchange really reached the server, although its
// answer is then dropped and the headers stay untouched.
TEST_F(FetchTimeout, NegativeLimitTimesOutWhenTheWorkerEnds) {
  LoopbackServer server([](const ReceivedRequest&) { return http_response("200 OK", {}, "ok"); });
  Text url = "http://127.0.0.1:" + std::to_string(server.port()) + "/x";
  Text headers = "kept";
  EXPECT_EQ(fetch_url(url, limit(-5, &headers)), kTimeOutMessage);
  EXPECT_EQ(headers, "kept");
  EXPECT_EQ(server.requests().size(), 1u);
}

// The seconds fit in int32_t; it is the product in milliseconds that passes 32 bits. Without the
// turn-over the wait would last about 49 days.
TEST_F(FetchTimeout, LimitPastTwoToTheThirtyTwoMillisecondsTurnsOver) {
  LoopbackServer server(never_answer);
  Text url = "http://127.0.0.1:" + std::to_string(server.port()) + "/slow";
  // 4,294,968 s is 4,294,968,000 ms: 704 ms once the 32 bits have turned over.
  EXPECT_EQ(fetch_url(url, limit(4294968)), kTimeOutMessage);
}

class FetchTimeoutInQt : public FetchTimeout {
 protected:
  testing_support::CoreApplication app_{"fetch"};
};

// A 20 ms timer could fire about 50 times in the one-second wait. Asking for more than 5 leaves
// room for a slow machine, while a wait that blocked this thread would give 0.
TEST_F(FetchTimeoutInQt, EventsAreDispatchedWhileTheFetchWaits) {
  LoopbackServer server(never_answer);
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
  timer.start(20);
  Text url = "http://127.0.0.1:" + std::to_string(server.port()) + "/slow";
  EXPECT_EQ(fetch_url(url, limit(1)), kTimeOutMessage);
  EXPECT_GT(ticks, 5);
  server.wait_for_unanswered_close();
}

// Uses the default settings, so the answer and not a short limit has to end the wait.
TEST_F(FetchTimeoutInQt, AnsweredFetchEndsTheWaitInsideTheEventLoop) {
  LoopbackServer server([](const ReceivedRequest&) { return http_response("200 OK", {}, "ok"); });
  Text url = "http://127.0.0.1:" + std::to_string(server.port()) + "/x";
  EXPECT_EQ(fetch_url(url), "ok");
}

// A handler that runs a whole further fetch in the middle of the wait, as a second click does.
TEST_F(FetchTimeoutInQt, NestedFetchRunsInsideTheWait) {
  LoopbackServer inner([](const ReceivedRequest&) { return http_response("200 OK", {}, "in"); });
  LoopbackServer outer([](const ReceivedRequest&) { return http_response("200 OK", {}, "out"); });
  ByteString nested;
  // The zero timer is merely queued here. Its handler runs once the outer fetch_url dispatches
  // events, so nested would stay empty if the wait did not process them. The captured references
  // remain valid because the test's locals outlive that wait.
  QTimer::singleShot(0, [&] {
    Text url = "http://127.0.0.1:" + std::to_string(inner.port()) + "/inner";
    nested = fetch_url(url);
  });
  Text url = "http://127.0.0.1:" + std::to_string(outer.port()) + "/outer";
  EXPECT_EQ(fetch_url(url), "out");
  EXPECT_EQ(nested, "in");
}

// The outer fetch's worker ends while a nested fetch runs in its wait; the nested one lasts
// past the outer limit, so the outer fetch has timed out all the same, its reply dropped.
TEST_F(FetchTimeoutInQt, NestedFetchThatOutlastsTheLimitTimesTheOuterFetchOut) {
  std::promise<void> nested_started;
  std::shared_future<void> started = nested_started.get_future().share();
  LoopbackServer outer([started](const ReceivedRequest&) {
    started.wait();
    return http_response("200 OK", {}, "out");
  });
  LoopbackServer inner([](const ReceivedRequest&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    return http_response("200 OK", {}, "in");
  });
  ByteString nested;
  QTimer::singleShot(0, [&] {
    nested_started.set_value();
    Text url = "http://127.0.0.1:" + std::to_string(inner.port()) + "/inner";
    nested = fetch_url(url);
  });
  Text url = "http://127.0.0.1:" + std::to_string(outer.port()) + "/outer";
  EXPECT_EQ(fetch_url(url, limit(1)), kTimeOutMessage);
  EXPECT_EQ(nested, "in");
  EXPECT_EQ(outer.requests().size(), 1u);
}

}  // namespace
}  // namespace monitor
