// What the three refreshes cut out of their replies, without the window or the network.
#include <gtest/gtest.h>

#include <cstring>

#include "market/order_book_refresh.h"
#include "market/quote_refresh.h"
#include "market/reply_strip.h"
#include "market/trades_refresh.h"
#include "support/fixtures.h"

namespace monitor {
namespace {

using testing_support::read_fixture;

// Builds the exact text expected from quote_summary, including spaces and blank lines. Arguments
// follow the order of the labels on screen: buy stands behind 今开 and price behind 买价. The total
// issue is fixed text, so it has no argument.
Text caption(const char* buy, const char* change, const char* year_max, const char* price,
             const char* sell, const char* year_min, const char* circulating, const char* max_price,
             const char* min_price, const char* volume) {
  return "今开："_gbk + buy + " 涨跌："_gbk + change + " 52周最高："_gbk + year_max +
         " 总发行量：20,000,000KG\r\n\r\n买价："_gbk + price + " 卖价："_gbk + sell +
         " 52周最低："_gbk + year_min + " 流通量："_gbk + circulating + "KG\r\n\r\n最高："_gbk +
         max_price + " 最低："_gbk + min_price + " 成交量："_gbk + volume;
}

// Runs the same two steps for each quote test: the raw reply is stripped first, and the figures
// are then looked up in what remains.
Text summary_of(const Text& reply) { return quote_summary(strip_reply(reply)); }

TEST(QuoteSummary, AFullReplyFillsEveryFigure) {
  EXPECT_EQ(
      summary_of(read_fixture("replies/current_price.json")),
      caption("5.15", "+0.16", "6.48", "5.16", "5.17", "3.02", "12351837", "5.23", "4.93", "6158"));
}

// Figures whose keys are absent become empty, except the circulating amount. That one is
// 2000000000 minus the statdate figure, and a missing statdate counts as 0. The time-out message
// contains none of the keys, so it reads like an empty body.
TEST(QuoteSummary, EmptyBodyAndTimeOutGiveEmptyFigures) {
  Text empty = caption("", "", "", "", "", "", "2000000000", "", "", "");
  EXPECT_EQ(summary_of(""), empty);
  EXPECT_EQ(
      summary_of(
          "超时返回，指定网站不能访问，或者你的网络出现问题，你可以把参数中的＂超时返回＂的值设置长一些。"_gbk),
      empty);
}

struct FigureCase {
  const char* reply;
  Text expected;
};

// gtest finds this overload through the argument's namespace and shows the reply as the
// description of a failing case.
void PrintTo(const FigureCase& c, std::ostream* out) { *out << c.reply; }

class QuoteFigures : public testing::TestWithParam<FigureCase> {};

TEST_P(QuoteFigures, ReadsKeysByFirstOccurrence) {
  EXPECT_EQ(summary_of(GetParam().reply), GetParam().expected);
}

// Keys are found by their first occurrence, ignoring case. In the third reply "price:" first
// occurs inside "year_maxprice:", so price, maxprice and year_maxprice all read 9, and the later 7
// and 5 are not reached. Spaces inside a value stay, while square brackets are stripped, so [5]
// reads 5. A statdate of 1999000000 gives 2000000000 - 1999000000 = 1000000. The extra "x" keeps
// statdate from being the last entry, because a figure at the very end, such as volume in the
// fifth reply, can go unread.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuoteFigures,
    testing::Values(
        // "change:" ends the reply and is still read; "buy:" ending it is not.
        FigureCase{R"({"price":"5.1","buy":"5.0","change":"0.2"})",
                   caption("5.0", "0.2", "", "5.1", "", "", "2000000000", "", "", "")},
        FigureCase{R"({"change":"0.2","price":"5.1","buy":"5.0"})",
                   caption("", "0.2", "", "5.1", "", "", "2000000000", "", "", "")},
        // A longer key that ends in a shorter one, standing first, gives its value to both.
        FigureCase{R"({"year_maxprice":"9","maxprice":"7","price":"5"})",
                   caption("", "", "9", "9", "", "", "2000000000", "9", "", "")},
        FigureCase{R"({"PRICE":" 5 ","statdate":"1999000000","x":1})",
                   caption("", "", "", " 5 ", "", "", "1000000", "", "", "")},
        FigureCase{R"({"price":[5],"volume":"7"})",
                   caption("", "", "", "5", "", "", "2000000000", "", "", "")},
        // Not a decimal number: the statdate figure counts as 0.
        FigureCase{R"({"statdate":"nan","x":1})",
                   caption("", "", "", "", "", "", "2000000000", "", "", "")},
        FigureCase{R"({"statdate":"-inf","x":1})",
                   caption("", "", "", "", "", "", "2000000000", "", "", "")}));

// The three lists are collected separately, so their sizes are asserted before indexing; a short
// list would otherwise be read past its end.
TEST(TradeLists, CollectsTimesPricesAndQuantitiesInReplyOrder) {
  TradeLists lists =
      collect_trades(strip_reply_keeping_brackets(read_fixture("replies/market_overview_25.json")));
  ASSERT_EQ(lists.times.size(), 25u);
  ASSERT_EQ(lists.prices.size(), 25u);
  ASSERT_EQ(lists.quantities.size(), 25u);
  EXPECT_EQ(lists.times[0], "09:30:00");
  EXPECT_EQ(lists.prices[24], "5.24");
  EXPECT_EQ(lists.quantities[24], "124");
}

// Trades need the stripping that keeps brackets: strip_reply would turn "[5" into "5". The time
// also loses the part before the space, so "2026 09:00:00" gives "09:00:00".
TEST(TradeLists, BracketStaysInsideAnEntry) {
  TradeLists lists = collect_trades(
      strip_reply_keeping_brackets(R"({"a":"2026 09:00:00","price":"[5","mineral":"7"}])"));
  EXPECT_EQ(lists.times, TextList{"09:00:00"});
  EXPECT_EQ(lists.prices, TextList{"[5"});
  EXPECT_EQ(lists.quantities, TextList{"7"});
}

// Row n, counted from 1, shows entry size - 20 + n of the list. For 25 entries row 1 is entry 6;
// for 3 entries row 18 is entry 1, and row 17 would be entry 0, so it is empty. Because the size
// is each list's own, lists of different lengths are aligned at their ends.
TEST(TradeLists, LastTwentyTakesEachListsOwnTailAndLeavesMissingEntriesEmpty) {
  TextList twenty_five, twenty_one, three;
  for (int i = 1; i <= 25; ++i) twenty_five.push_back(std::to_string(i));
  for (int i = 1; i <= 21; ++i) twenty_one.push_back(std::to_string(i));
  for (int i = 1; i <= 3; ++i) three.push_back(std::to_string(i));
  EXPECT_EQ(last_twenty_entry(twenty_five, 1), "6");
  EXPECT_EQ(last_twenty_entry(twenty_five, 20), "25");
  EXPECT_EQ(last_twenty_entry(twenty_one, 1), "2");
  EXPECT_EQ(last_twenty_entry(three, 17), "");
  EXPECT_EQ(last_twenty_entry(three, 18), "1");
  EXPECT_EQ(last_twenty_entry(three, 20), "3");
  EXPECT_EQ(last_twenty_entry({}, 20), "");
}

// The 14 items shown when the book is complete: heading, blank, five sell levels from 5 down to 1,
// blank, five buy levels from 1 up to 5, blank. The deals, if shown, follow the last blank, so
// their heading is item 14 and their first line item 16.
TextList book_items() {
  return {"五档盘口"_gbk,          "",
          "卖 (5)  5.10  604"_gbk, "卖 (4)  5.09  603"_gbk,
          "卖 (3)  5.08  602"_gbk, "卖 (2)  5.07  601"_gbk,
          "卖 (1)  5.06  600"_gbk, "",
          "买 (1)  5.04  504"_gbk, "买 (2)  5.03  503"_gbk,
          "买 (3)  5.02  502"_gbk, "买 (4)  5.01  501"_gbk,
          "买 (5)  5.00  500"_gbk, ""};
}

TextList items_of(const Text& reply) { return order_book_items(strip_reply(reply)); }

// The deals add a heading, a blank and five lines to the 14 book items, 21 in total.
TEST(OrderBook, AFullReplyGivesTheBookAndTheFiveDeals) {
  TextList expected = book_items();
  expected.push_back("实时交易"_gbk);
  expected.emplace_back();
  for (const char* line : {"09:35:50  5.05  10", "09:35:49  5.04  11", "09:35:48  5.03  12",
                           "09:35:47  5.02  13", "09:35:46  5.01  14"}) {
    expected.push_back(line);
  }
  EXPECT_EQ(items_of(read_fixture("replies/top_five.json")), expected);
}

// A book of `prices` levels followed by `deals` deals behind a "deal" key of their own.
Text top_five_reply(int prices, int deals, const char* deals_key = "deal") {
  // Values carry their index: level k has price k and quantity 100 + k, and deal k has tk, pk and
  // qk. A wrong pairing therefore shows in the resulting line.
  Text reply = R"({"data":{"book":[)";
  for (int k = 0; k < prices; ++k) {
    reply += (k ? "," : "") + std::string(R"({"price":")") + std::to_string(k) +
             R"(","mineral":")" + std::to_string(100 + k) + R"("})";
  }
  reply += std::string(R"(],")") + deals_key + R"(":[)";
  for (int k = 0; k < deals; ++k) {
    reply += (k ? "," : "") + std::string(R"({"deal_time":"t)") + std::to_string(k) +
             R"(","price":"p)" + std::to_string(k) + R"(","mineral":"q)" + std::to_string(k) +
             R"("})";
  }
  return reply + "]}}";
}

// Both counts must match exactly. Any number of book prices other than ten gives no items at all;
// ten prices with a number of deal times other than five give the 14 book items alone.
TEST(OrderBook, GatesOnTenBookPricesThenFiveDealTimes) {
  EXPECT_TRUE(items_of(top_five_reply(9, 5)).empty());
  EXPECT_TRUE(items_of(top_five_reply(11, 5)).empty());
  EXPECT_EQ(items_of(top_five_reply(10, 4)).size(), 14u);
  EXPECT_EQ(items_of(top_five_reply(10, 6)).size(), 14u);
  EXPECT_EQ(items_of(top_five_reply(10, 5)).size(), 21u);
  EXPECT_TRUE(items_of("").empty());
  EXPECT_TRUE(items_of(R"({"price":"1","mineral":"2"})").empty());
}

TEST(OrderBook, WithoutADealKeyTheFirstDealTimeIsPassedOver) {
  // The first "deal" is the start of the first "deal_time": its value is not collected.
  TextList six = items_of(top_five_reply(10, 6, "trades"));
  ASSERT_EQ(six.size(), 21u);
  // Six deals lose their first time and so pass the check for five. Prices and quantities lose
  // nothing, and lines are joined by position, so t1 stands beside p0 and q0.
  EXPECT_EQ(six[16], "t1  p0  q0");
  EXPECT_EQ(items_of(top_five_reply(10, 5, "trades")).size(), 14u);
}

TEST(OrderBook, EndMarkInsideTheReplyEndsTheDeals) {
  Text reply = top_five_reply(10, 5);
  // Offset 30 from the first "deal_time" is the start of that deal's "mineral" key. One deal time
  // stands before the mark, not five, so the deals are left out and the book remains.
  reply.insert(reply.find("deal_time") + 30, "@@@@@");
  EXPECT_EQ(items_of(reply).size(), 14u);
}

TEST(OrderBook, MixedCaseKeysCount) {
  Text reply = top_five_reply(10, 5);
  for (auto [from, to] : {std::pair{"price", "PRICE"}, {"deal_time", "Deal_Time"}}) {
    // The search is case-sensitive, so a replaced key is not found again and the loop ends
    // although at does not move. Both spellings have the same length.
    for (std::size_t at = reply.find(from); at != Text::npos; at = reply.find(from, at)) {
      reply.replace(at, std::strlen(from), to);
    }
  }
  EXPECT_EQ(items_of(reply).size(), 21u);
}

// The keys "mi" and "pri" are deliberately not "mineral" and "price". The counts of ten prices and
// five deal times still hold, while the lists for the other cells come out empty.
TEST(OrderBook, ShortQuantityAndDealListsLeaveTheirCellsEmpty) {
  Text reply = R"({"book":[)";
  for (int k = 0; k < 10; ++k)
    reply += std::string(k ? "," : "") + R"({"price":")" + std::to_string(k) + R"(","mi":"x"})";
  reply += R"(],"deal":[)";
  for (int k = 0; k < 5; ++k) reply += std::string(k ? "," : "") + R"({"deal_time":"t","pri":"x"})";
  reply += "]}";
  TextList items = items_of(reply);
  ASSERT_EQ(items.size(), 21u);
  // The tenth price of the reply, 9, lands on the topmost sell level. The two spaces before the
  // missing quantity stay.
  EXPECT_EQ(items[2], "卖 (5)  9  "_gbk);
  // Two separators of two spaces remain around the missing price and quantity.
  EXPECT_EQ(items[16], "t    ");
}

}  // namespace
}  // namespace monitor
