// The three refreshes behind the refresh button, against a loopback HTTPS trading service.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <chrono>

#include "market/endpoints.h"
#include "market/quote_refresh.h"
#include "market/reply_strip.h"
#include "net/fetch.h"
#include "platform/corelib/text_ops.h"
#include "platform/ui/window.h"
#include "support/fixtures.h"
#include "support/loopback_server.h"
#include "support/sample_market.h"
#include "support/stalled_server.h"
#include "support/watchdog.h"
#include "support/window_probe.h"

namespace monitor {
namespace {

using testing_support::SampleMarket;
namespace probe = testing_support;

// Only the price carries the tag, as its decimals: tag 2 gives "1.2". The other figures are fixed,
// so captions made from two replies differ by the price alone.
std::string quote_reply(int tag) {
  return R"({"status":1,"data":{"price":"1.)" + std::to_string(tag) +
         R"(","buy":"2","sell":"3","statdate":"1999999990","change":"9"}})";
}

// `count` trades whose figures carry `tag`: trade i has time 09:00:<i>, price <tag>.<i>, quantity
// i.
std::string overview_reply(int tag, int count, const std::string& extra_entry = {}) {
  // The numbers are not padded: overview_reply(7, 25) ends with time 09:00:25, price 7.25 and
  // quantity 25, but its third trade has time 09:00:3 and price 7.3.
  std::string json = R"({"status":1,"data":[)";
  for (int i = 1; i <= count; ++i) {
    json += (i > 1 ? "," : "") + std::string(R"({"time":"2026-12-21 09:00:)") + std::to_string(i) +
            R"(","price":")" + std::to_string(tag) + "." + std::to_string(i) + R"(","mineral":")" +
            std::to_string(i) + R"("})";
  }
  // The extra entry goes in as raw JSON behind a comma, so `count` must be at least 1 for the
  // array to stay well formed.
  if (!extra_entry.empty()) json += "," + extra_entry;
  return json + "]}";
}

// A book of `prices` levels and five deals whose figures carry `tag`.
std::string top_five_reply(int tag, int prices = 10) {
  // A level's number is both its decimals and its quantity. With tag 3, level 1 is "3.1" and level
  // 10 is "3.10", which differ only as text, so the checks on the list box compare strings. The
  // deals carry the bare tag as their price.
  std::string json = R"({"status":1,"data":{"book":[)";
  for (int k = 1; k <= prices; ++k) {
    json += (k > 1 ? "," : "") + std::string(R"({"price":")") + std::to_string(tag) + "." +
            std::to_string(k) + R"(","mineral":")" + std::to_string(k) + R"("})";
  }
  json += R"(],"deal":[)";
  for (int k = 1; k <= 5; ++k) {
    json += (k > 1 ? "," : "") + std::string(R"({"deal_time":"10:00:0)") + std::to_string(k) +
            R"(","price":")" + std::to_string(tag) + R"(","mineral":"1"})";
  }
  return json + "]}}";
}

// The expected caption comes from the program's own strip_reply and quote_summary. The tests that
// use it therefore prove which reply reached the label, not how the caption is worded.
Text caption_of(const std::string& reply) { return quote_summary(strip_reply(reply)); }

// The order is that of the report's columns: price, time, quantity. The time stands without its
// date, so row(7, 6) is "7.6", "09:00:6", "6".
std::array<std::string, 3> row(int tag, int i) {
  return {std::to_string(tag) + "." + std::to_string(i), "09:00:" + std::to_string(i),
          std::to_string(i)};
}

// Every second request of an endpoint gets the figures tagged 2, the first ones tagged 1.
SampleMarket tagged_market() {
  // `n` counts the requests of one endpoint from 0, so n + 1 is the tag. When two refreshes
  // overlap, the tag on a figure tells which of the two requests to that endpoint brought it.
  return SampleMarket([](int n) { return quote_reply(n + 1); },
                      [](int n) { return overview_reply(n + 1, 20); },
                      [](int n) { return top_five_reply(n + 1); });
}

// A market whose market overview is made by `overview`; the other two endpoints answer fully.
SampleMarket overview_market(SampleMarket::Reply overview) {
  return SampleMarket([](int) { return quote_reply(1); }, std::move(overview),
                      [](int) { return top_five_reply(1); });
}

// Each test gets a freshly opened window and destroys it afterwards, so rows, items and captions
// left by one test can't satisfy the checks of the next.
class Refresh : public testing::Test {
 protected:
  void SetUp() override { probe::open_test_window(); }
  void TearDown() override { probe::destroy_test_window(); }

  // Clicks 按钮1 from within the fetch that answers request `n`.
  void click_during_request(SampleMarket& market, std::size_t n) {
    // Requests are counted from 0 over the three endpoints together: in a first refresh 0 is the
    // quote, 1 the overview and 2 the top five. The click is posted to the button's own thread and
    // runs when the waiting fetch lets that thread handle events, which is what nests the second
    // refresh in the first.
    auto* button = qobject_cast<QPushButton*>(probe::test_control("按钮1"));
    market.before_answer(n, [button] {
      QMetaObject::invokeMethod(button, &QPushButton::click, Qt::QueuedConnection);
    });
  }

  testing_support::Watchdog watchdog_{std::chrono::seconds(90)};
};

TEST_F(Refresh, OneClickFetchesTheThreeEndpointsInOrderAndFillsTheWindow) {
  EXPECT_EQ(probe::label_caption(), "透明标签"_gbk);
  EXPECT_TRUE(probe::report_rows().empty());
  EXPECT_TRUE(probe::list_box_items().empty());
  SampleMarket market(
      [](int) { return testing_support::read_fixture("replies/current_price.json"); },
      [](int) { return testing_support::read_fixture("replies/market_overview_25.json"); },
      [](int) { return testing_support::read_fixture("replies/top_five.json"); });
  // The call returns only when the refresh is over, so the requests and the window can be read
  // straight after it.
  probe::click_refresh_button();

  std::vector<std::string> paths = market.paths();
  ASSERT_EQ(paths.size(), 3u);
  // rfind with position 0 can match only at the start, so this is a prefix test. The random rest
  // of the token stays open, but its leading zero is checked.
  EXPECT_EQ(paths[0].rfind("/index.php/transaction/get_current_price?rand=0", 0), 0u);
  EXPECT_EQ(paths[1], "/index.php/transaction/get_market_overview");
  EXPECT_EQ(paths[2].rfind("/index.php/merchandise/get_stat_top_five?rand=0", 0), 0u);
  // Both parts start at the "=", so this compares the tokens: the quote and the top five must each
  // draw their own.
  EXPECT_NE(paths[0].substr(paths[0].find('=')), paths[2].substr(paths[2].find('=')));

  EXPECT_EQ(probe::label_caption(),
            caption_of(testing_support::read_fixture("replies/current_price.json")));
  EXPECT_EQ(probe::report_rows().size(), 20u);
  EXPECT_EQ(probe::chart_point_count(), 20);
  // The five deals stand at the end from index 16 on, which makes 21 items for a complete book.
  EXPECT_EQ(probe::list_box_items().size(), 21u);
}

TEST_F(Refresh, TwentyFiveTradesShowTheirLastTwenty) {
  SampleMarket market = overview_market([](int) { return overview_reply(7, 25); });
  probe::click_refresh_button();
  auto rows = probe::report_rows();
  ASSERT_EQ(rows.size(), 20u);
  // Of 25 trades the first 25 - 20 = 5 are dropped, so the top row is trade 6.
  EXPECT_EQ(rows.front(), row(7, 6));
  EXPECT_EQ(rows.back(), row(7, 25));
  auto points = probe::chart_points();
  ASSERT_EQ(points.size(), 20u);
  // The chart keeps the order of the trades and not of the values: 7.6 from trade 6 comes first
  // and the smaller 7.25 from trade 25 last.
  EXPECT_DOUBLE_EQ(points.front().value, 7.6);
  EXPECT_EQ(points.front().label, "09:00:6");
  EXPECT_DOUBLE_EQ(points.back().value, 7.25);
  EXPECT_EQ(points.back().label, "09:00:25");
}

// Times, prices and quantities are cut to their last twenty separately and then joined by
// position. The extra entry adds a 21st time but no price or quantity, so the first time drops
// out: price 1.1 of trade 1 stands beside 09:00:2, and "late" beside the price of trade 20.
TEST_F(Refresh, EachListShowsItsOwnLastTwenty) {
  // One more time than prices and quantities: every time moves up by one row.
  SampleMarket market = overview_market(
      [](int) { return overview_reply(1, 20, R"({"time":"2026 late","pr":"x"})"); });
  probe::click_refresh_button();
  auto rows = probe::report_rows();
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows.front(), (std::array<std::string, 3>{"1.1", "09:00:2", "1"}));
  EXPECT_EQ(rows.back(), (std::array<std::string, 3>{"1.20", "late", "20"}));
}

// The gap is at the front: with three trades, rows 0 to 16 are blank and the trades take rows 17
// to 19. The chart is padded in the same way, so its last point is trade 3 with 1.3.
TEST_F(Refresh, FewerThanTwentyTradesLeaveTheMissingRowsEmpty) {
  SampleMarket market = overview_market([](int) { return overview_reply(1, 3); });
  probe::click_refresh_button();
  auto rows = probe::report_rows();
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows[16], (std::array<std::string, 3>{}));
  EXPECT_EQ(rows[17], row(1, 1));
  EXPECT_EQ(rows[19], row(1, 3));
  auto points = probe::chart_points();
  ASSERT_EQ(points.size(), 20u);
  EXPECT_EQ(points[0].label, "");
  EXPECT_DOUBLE_EQ(points[19].value, 1.3);
}

// The second reply holds no price. The report has already lost the first refresh's rows by then,
// while the chart is not redrawn and still begins with 1.1.
TEST_F(Refresh, NoPriceLeavesTheListEmptyAndTheChartAsItWas) {
  SampleMarket market = overview_market(
      [](int n) { return n == 0 ? overview_reply(1, 20) : std::string(R"({"time":"a b,pr"})"); });
  probe::click_refresh_button();
  probe::click_refresh_button();
  EXPECT_TRUE(probe::report_rows().empty());
  auto points = probe::chart_points();
  ASSERT_EQ(points.size(), 20u);
  EXPECT_DOUBLE_EQ(points[0].value, 1.1);
}

// The first reply has ten levels and the second nine. One missing level empties the whole list,
// and the deals vanish with the book although all five were sent.
TEST_F(Refresh, OrderBookShowsOnlyACompleteBook) {
  SampleMarket market([](int) { return quote_reply(1); }, [](int) { return overview_reply(1, 20); },
                      [](int n) { return top_five_reply(3, n == 0 ? 10 : 9); });
  probe::click_refresh_button();
  auto items = probe::list_box_items();
  ASSERT_EQ(items.size(), 21u);
  // The levels run backwards down the list: level 10 is the top sell line and level 1 the last buy
  // line.
  EXPECT_EQ(items[2], "卖 (5)  3.10  10"_gbk);
  EXPECT_EQ(items[12], "买 (5)  3.1  1"_gbk);
  EXPECT_EQ(items[16], "10:00:01  3  1");
  probe::click_refresh_button();
  EXPECT_TRUE(probe::list_box_items().empty());
}

// The API host is routed to a port that refuses connections. A reply without content leaves the
// report with no rows at all, unlike a short reply, which is padded to twenty.
TEST_F(Refresh, AFailedFetchShowsEmptyFigures) {
  testing_support::TestRoute route(url_host(quote_url_prefix()), 443,
                                   testing_support::refused_port());
  probe::click_refresh_button();
  EXPECT_EQ(probe::label_caption(), caption_of(""));
  EXPECT_TRUE(probe::report_rows().empty());
  EXPECT_TRUE(probe::list_box_items().empty());
}

// The outer refresh holds quote 1 while the nested one takes quote 2, overview 1 and top five 1.
// The outer refresh then writes quote 1 over the caption and replaces the lists with overview 2
// and top five 2, so what remains is its own data throughout.
TEST_F(Refresh, ClickDuringTheQuoteFetchEndsWithTheInterruptedRefreshsData) {
  SampleMarket market = tagged_market();
  click_during_request(market, 0);
  probe::click_refresh_button();
  // Requests: outer quote, the nested refresh's three, then the outer overview and top five.
  ASSERT_EQ(market.paths().size(), 6u);
  EXPECT_EQ(probe::label_caption(), caption_of(quote_reply(1)));
  auto rows = probe::report_rows();
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows.front(), row(2, 1));
  EXPECT_EQ(probe::list_box_items().size(), 21u);
  EXPECT_EQ(probe::list_box_items()[2], "卖 (5)  2.10  10"_gbk);
}

// The outer refresh has emptied the report before its overview fetch waits. The nested refresh
// adds twenty rows tagged 2 during that wait, and the outer one then adds its twenty tagged 1
// without emptying again. The chart is replaced instead of extended, and the caption is the nested
// quote, the last one fetched.
TEST_F(Refresh, ClickDuringTheTradesFetchAppendsBothRefreshsRows) {
  SampleMarket market = tagged_market();
  click_during_request(market, 1);
  probe::click_refresh_button();
  auto rows = probe::report_rows();
  ASSERT_EQ(rows.size(), 40u);
  EXPECT_EQ(rows[0], row(2, 1));
  EXPECT_EQ(rows[20], row(1, 1));
  EXPECT_DOUBLE_EQ(probe::chart_points()[0].value, 1.1);
  EXPECT_EQ(probe::label_caption(), caption_of(quote_reply(2)));
}

// As with the report, the list is emptied before the wait, so the nested book, tagged 2, fills
// items 0 to 20 and the outer one follows. The outer book's first sell line is therefore at 21 + 2
// = 23.
TEST_F(Refresh, ClickDuringTheOrderBookFetchAppendsBothRefreshsItems) {
  SampleMarket market = tagged_market();
  click_during_request(market, 2);
  probe::click_refresh_button();
  auto items = probe::list_box_items();
  ASSERT_EQ(items.size(), 42u);
  EXPECT_EQ(items[2], "卖 (5)  2.10  10"_gbk);
  EXPECT_EQ(items[23], "卖 (5)  1.10  10"_gbk);
}

// The close is posted to the application's thread and runs while the first fetch waits. The
// refresh must then stop before its first write: the caption is still the initial one and both
// lists are empty.
TEST_F(Refresh, CloseDuringARefreshWritesNothingMore) {
  SampleMarket market = tagged_market();
  market.before_answer(0, [] {
    QMetaObject::invokeMethod(
        qApp, [] { platform::ui::close_main_window(); }, Qt::QueuedConnection);
  });
  probe::click_refresh_button();
  EXPECT_EQ(probe::label_caption(), "透明标签"_gbk);
  EXPECT_TRUE(probe::report_rows().empty());
  EXPECT_TRUE(probe::list_box_items().empty());
}

// Clicks 1 ms apart, as from a held key, posted by a timer of this thread, and the close once
// every click has come and the sixteenth refresh has connected.
TEST_F(Refresh, AFloodOfClicksAgainstAStalledServiceNestsSixteenRefreshesAtMost) {
  testing_support::StalledServer service;
  testing_support::TestRoute route(url_host(quote_url_prefix()), 443, service.port());
  auto* button = qobject_cast<QPushButton*>(probe::test_control("按钮1"));
  // The timer's handler holds references to the counter and the service. Both are declared before
  // the timer, so they are destroyed after it.
  int clicks = 0;
  QTimer clicker;
  QObject::connect(&clicker, &QTimer::timeout, [&] {
    if (clicks < 2000) {
      ++clicks;
      // Queued, so the handler returns before the refresh starts. A direct click would begin the
      // refresh's wait inside the timer's own handler.
      QMetaObject::invokeMethod(button, &QPushButton::click, Qt::QueuedConnection);
    } else if (service.connections() >= 16) {
      // The timer stops first, so that no later timeout asks for the close a second time.
      clicker.stop();
      platform::ui::close_main_window();
    }
  });
  // The timer must run before the click below: that call waits on the stalled service and comes
  // back only once the timer's handler has closed the window.
  clicker.start(1);
  probe::click_refresh_button();
  // Shows that the flood was complete, so the count of connections below comes from the limit and
  // not from too few clicks.
  EXPECT_EQ(clicks, 2000);
  // A stalled refresh stays in its first fetch and holds one connection. The direct click opens
  // the first, so only 15 of the 2000 posted clicks start a refresh.
  EXPECT_EQ(service.connections(), 16);
}

}  // namespace
}  // namespace monitor
