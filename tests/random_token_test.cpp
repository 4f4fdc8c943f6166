// The random request token.
#include "text/random_token.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "platform/corelib/text_ops.h"
#include "support/apartment_check.h"

namespace monitor {
namespace {

using RandomToken = testing_support::ApartmentTest;

// The token is random, so 200 draws are taken: a form that only some values take, such as an
// exponent or a missing zero, would rarely show in a single draw.
TEST_F(RandomToken, IsTheDecimalTextOfAFractionBeginningWithZero) {
  for (int i = 0; i < 200; ++i) {
    Text token = random_fraction_text();
    ASSERT_EQ(token.substr(0, 1), "0") << token;
    // The set has no sign and no "E", so a token like "01E-07" fails here even though it reads as
    // a number.
    ASSERT_EQ(token.find_first_not_of("0123456789."), Text::npos) << token;
    double value = platform::corelib::to_number(token);
    ASSERT_GE(value, 0) << token;
    ASSERT_LT(value, 1) << token;
  }
}

TEST_F(RandomToken, TwoCallsInARowDiffer) {
  EXPECT_NE(random_fraction_text(), random_fraction_text());
}

// The vector has its full size before the first thread starts, so the captured references stay
// valid and each thread writes only its own element.
TEST(RandomTokenThreads, CallsOnSeveralThreadsAtOnceDiffer) {
  std::vector<Text> tokens(8);
  std::vector<std::thread> threads;
  for (Text& token : tokens) threads.emplace_back([&token] { token = random_fraction_text(); });
  for (std::thread& thread : threads) thread.join();
  // The set drops duplicates, so equal sizes mean the eight tokens differ pairwise.
  EXPECT_EQ(std::set<Text>(tokens.begin(), tokens.end()).size(), tokens.size());
}

// Only the first character decides: "1E-07" has no zero in front and becomes "01E-07", while empty
// text becomes "0".
TEST(TokenFromNumberText, PutsAZeroInFrontUnlessOneStandsThere) {
  EXPECT_EQ(token_from_number_text("0.5"), "0.5");
  EXPECT_EQ(token_from_number_text("0"), "0");
  EXPECT_EQ(token_from_number_text(".5"), "0.5");
  EXPECT_EQ(token_from_number_text(""), "0");
  EXPECT_EQ(token_from_number_text("1E-07"), "01E-07");
}

}  // namespace
}  // namespace monitor
