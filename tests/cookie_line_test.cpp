// The cookie-store lines that InternetSetCookieA writes, from the URL, name and data given.
#include "platform/wininet/cookie_line.h"

#include <gtest/gtest.h>

namespace platform::wininet {
namespace {

// Compares each table row's URL, name and data with the exact tab-separated line expected, or with
// nullopt where the cookie must be refused. A fixed current time makes the expiry predictable:
// max-age=60 gives 1700000060. The fields are domain, subdomain flag, path, secure flag, expiry,
// name and value.
constexpr std::time_t kNow = 1'700'000'000;

struct LineCase {
  const char* url;
  const char* name;
  const char* data;
  std::optional<std::string> line;
};

// The default path ends before the last slash of the URL's path, so "/x/y/page?q=/z" gives "/x/y"
// and the slash in the query is ignored. Expiry 0 marks a session cookie, which is why max-age=0
// gives 1, a moment long past. Refused are a domain the host does not belong to, part of an IP
// address, an empty name or one with "=", control characters, and a URL lacking its scheme or
// host.
TEST(CookieLine, FieldsFromTheUrlAndTheAttributes) {
  const LineCase cases[] = {
      {"http://Store.Test", "a", "1", "store.test\tFALSE\t/\tFALSE\t0\ta\t1"},
      {"http://store.test:8080/x/y/page?q=/z", "a", " 1 ",
       "store.test\tFALSE\t/x/y\tFALSE\t0\ta\t1"},
      {"http://store.test/page", "a", "1", "store.test\tFALSE\t/\tFALSE\t0\ta\t1"},
      {"http://www.store.test", "a", "1; Domain=.Store.test",
       "store.test\tTRUE\t/\tFALSE\t0\ta\t1"},
      {"http://store.test/x/p", "a", "1; path=/sub; secure; HttpOnly",
       "#HttpOnly_store.test\tFALSE\t/sub\tTRUE\t0\ta\t1"},
      {"http://store.test/x/p", "a", "1; path=relative", "store.test\tFALSE\t/x\tFALSE\t0\ta\t1"},
      {"http://store.test", "a", "1; max-age=60", "store.test\tFALSE\t/\tFALSE\t1700000060\ta\t1"},
      {"http://store.test", "a", "1; max-age=0", "store.test\tFALSE\t/\tFALSE\t1\ta\t1"},
      {"http://store.test", "a", "1; expires=Wed, 09 Jun 2021 10:18:14 GMT",
       "store.test\tFALSE\t/\tFALSE\t1623233894\ta\t1"},
      // Max-Age wins over Expires, whichever comes first.
      {"http://store.test", "a", "1; max-age=60; expires=Wed, 09 Jun 2021 10:18:14 GMT",
       "store.test\tFALSE\t/\tFALSE\t1700000060\ta\t1"},
      {"http://store.test", "a", "", "store.test\tFALSE\t/\tFALSE\t0\ta\t"},
      {"http://store.test", "a", "1; domain=other.test", std::nullopt},
      {"http://127.0.0.1", "a", "1; domain=0.0.1", std::nullopt},
      {"http://store.test", "a", "1; domain=www.store.test", std::nullopt},
      {"http://store.test", "", "1", std::nullopt},
      {"http://store.test", "a=b", "1", std::nullopt},
      {"http://store.test", "a", "1\tx", std::nullopt},
      {"http://store.test", "a", "1; path=/\x01", std::nullopt},
      {"store.test", "a", "1", std::nullopt},
      {"http:///path", "a", "1", std::nullopt},
  };
  for (const LineCase& c : cases) {
    // The URL and data are printed on failure because the rows have no names, and the loop goes on
    // to the remaining rows.
    EXPECT_EQ(cookie_line(c.url, c.name, c.data, kNow), c.line) << c.url << " " << c.data;
  }
}

}  // namespace
}  // namespace platform::wininet
