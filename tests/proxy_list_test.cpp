// The proxy lists a root handle reads: the proxy of its http and of its https requests.
#include "platform/wininet/proxy_list.h"

#include <gtest/gtest.h>

namespace platform::wininet {
namespace {

using Proxy = std::optional<std::string>;

// One list and its expected reading. http and https are compared only when taken is true; an empty
// Proxy then means that the list gives that scheme no proxy.
struct ListCase {
  const char* list;
  bool taken;
  Proxy http, https;
};

TEST(ProxyList, ProxiesOfEachScheme) {
  const ListCase cases[] = {
      {"proxy:1", true, "http://proxy:1", "http://proxy:1"},
      {"http=proxy:1", true, "http://proxy:1", std::nullopt},
      {"HTTP=HTTP://proxy:1", true, "HTTP://proxy:1", std::nullopt},
      {"https=other:2 http=proxy:1", true, "http://proxy:1", "http://other:2"},
      {"https=other:2;http=proxy:1", true, "http://proxy:1", "http://other:2"},
      {"  http=proxy:1 ; ; ", true, "http://proxy:1", std::nullopt},
      {"ftp=files:21 proxy:1", true, "http://proxy:1", "http://proxy:1"},
      // A later entry for a scheme replaces an earlier one.
      {"proxy:1 https=other:2", true, "http://proxy:1", "http://other:2"},
      {"", false, std::nullopt, std::nullopt},
      {"https=other:2", false, std::nullopt, std::nullopt},
      {"socks5://proxy:1", false, std::nullopt, std::nullopt},
      {"http=", false, std::nullopt, std::nullopt},
      {"http=proxy:1 https=socks5://other:2", false, std::nullopt, std::nullopt},
      {"http=proxy:1\r\nX: 1", false, std::nullopt, std::nullopt},
  };
  for (const ListCase& c : cases) {
    std::optional<ProxyRoads> roads = read_proxy_list(c.list);
    // A mismatch here leaves the test at once, so later rows are not run; the list is printed to
    // identify the row.
    ASSERT_EQ(roads.has_value(), c.taken) << c.list;
    // Refused lists hold no value, so the fields below must not be read for them.
    if (!roads) continue;
    EXPECT_EQ(roads->http, c.http) << c.list;
    EXPECT_EQ(roads->https, c.https) << c.list;
  }
}

}  // namespace
}  // namespace platform::wininet
