// The limit of a fetch's wait: seconds to milliseconds, and when it has passed.
#include <gtest/gtest.h>

#include <climits>

#include "net/fetch_limit.h"

namespace monitor {
namespace {

TEST(FetchLimit, SecondsToMilliseconds) {
  EXPECT_EQ(fetch_limit_ms(std::nullopt), 60000);
  EXPECT_EQ(fetch_limit_ms(0), 0);
  EXPECT_EQ(fetch_limit_ms(1), 1000);
  EXPECT_EQ(fetch_limit_ms(-5), -5000);
  EXPECT_EQ(fetch_limit_ms(2147483), 2147483000);
  // Past 2^31 - 1 milliseconds the low 32 bits turn negative, past 2^32 small again.
  EXPECT_EQ(fetch_limit_ms(2147484), -2147483296);
  EXPECT_EQ(fetch_limit_ms(4294968), 704);
  EXPECT_EQ(fetch_limit_ms(INT_MIN), 0);
}

TEST(FetchLimit, Truncation) {
  EXPECT_EQ(truncate_to_int32(8080.9), 8080);
  EXPECT_EQ(truncate_to_int32(-7.9), -7);
  EXPECT_EQ(truncate_to_int32(4294967296.0 + 81), 81);
  EXPECT_EQ(truncate_to_int32(1e300), 0);
}

TEST(FetchLimit, Passed) {
  EXPECT_FALSE(limit_passed(100, 1099, 1000));
  EXPECT_TRUE(limit_passed(100, 1100, 1000));
  EXPECT_TRUE(limit_passed(100, 100, 0));
  // A negative limit has always passed.
  EXPECT_TRUE(limit_passed(100, 100, -5000));
  // Across the tick count's change of sign.
  EXPECT_TRUE(limit_passed(INT_MAX - 10, INT_MIN + 989, 1000));
  EXPECT_FALSE(limit_passed(INT_MAX - 10, INT_MIN + 988, 1000));
}

}  // namespace
}  // namespace monitor
