// The sample trading service: the three endpoints over HTTPS on a loopback port.
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "market_simulation.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s PORT CERT KEY\n", argv[0]);
    return 2;
  }
  int port = std::atoi(argv[1]);
  httplib::SSLServer server(argv[2], argv[3]);
  if (!server.is_valid()) {
    std::fprintf(stderr, "sample-trading-service: cannot load %s and %s\n", argv[2], argv[3]);
    return 1;
  }
  // Nagle's algorithm would hold a reply's second write back until the client's delayed
  // acknowledgement, some 40 ms a request.
  server.set_tcp_nodelay(true);
  // A connection lasts 100 requests, as on common web servers, not the library's 5.
  server.set_keep_alive_max_count(100);
  sample_service::MarketSimulation market(std::random_device{}());
  auto answer = [](httplib::Response& response, const std::string& json) {
    response.set_content(json, "application/json; charset=utf-8");
  };
  server.Get(
      "/index.php/transaction/get_current_price",
      [&](const httplib::Request&, httplib::Response& r) { answer(r, market.current_price()); });
  server.Get(
      "/index.php/transaction/get_market_overview",
      [&](const httplib::Request&, httplib::Response& r) { answer(r, market.market_overview()); });
  server.Get("/index.php/merchandise/get_stat_top_five",
             [&](const httplib::Request&, httplib::Response& r) { answer(r, market.top_five()); });
  std::printf("sample trading service on https://127.0.0.1:%d\n", port);
  std::fflush(stdout);
  return server.listen("127.0.0.1", port) ? 0 : 1;
}
