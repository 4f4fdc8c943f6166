// The host, path and port that the fetch takes from a URL.
#include <gtest/gtest.h>

#include "net/fetch.h"

namespace monitor {
namespace {

struct UrlCase {
  const char* url;
  const char* host;
  const char* path;
};

TEST(UrlParts, HostAndPath) {
  const UrlCase cases[] = {
      {"https://apihost/index.php/transaction/get_current_price?rand=0.25", "apihost",
       "/index.php/transaction/get_current_price?rand=0.25"},
      {"http://apihost/index.php/x", "apihost", "/index.php/x"},
      {"http://ApiHost/Path/X", "apihost", "/Path/X"},
      // A capital scheme is no scheme: the URL was completed in front of it.
      {"http://HTTPS://apihost/x", "https", "//apihost/x"},
      // Every "https://" goes, also the one in the query.
      {"http://apihost/r?to=https://other/", "apihost", "/r?to=https://other/"},
      {"https://apihost:8443/x", "apihost", "/x"},
      {"http://apihost:8080/x?y=1", "apihost", "/x?y=1"},
      {"http://apihost", "apihost", "/"},
      // The path search starts at the host's first occurrence, here inside the scheme.
      {"http://t/x", "t", "//t/x"},
  };
  for (const UrlCase& c : cases) {
    EXPECT_EQ(url_host(c.url), c.host) << c.url;
    EXPECT_EQ(url_path(c.url), c.path) << c.url;
  }
}

TEST(UrlParts, Port) {
  EXPECT_EQ(url_port("http://apihost/x"), 80);
  EXPECT_EQ(url_port("http://apihost"), 80);
  EXPECT_EQ(url_port("http://apihost:8080/x?y=1"), 8080);
  EXPECT_EQ(url_port("http://apihost:8080"), 8080);
  // No number: port 0, which the Internet layer takes as the scheme's default port.
  EXPECT_EQ(url_port("http://apihost:/x"), 0);
  EXPECT_EQ(url_port("http://apihost:4294967377/x"), 81);
}

}  // namespace
}  // namespace monitor
