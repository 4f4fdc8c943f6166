// The demo build: the program, with its API host routed to the sample trading service.
#include <cstdio>
#include <string>

#include "app/program_entry.h"
#include "platform/corelib/system_ops.h"
#include "platform/wininet/wininet.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PORT CA_FILE\n", argv[0]);
    return 2;
  }
  platform::wininet::set_test_route(MARKET_API_HOST ":443:127.0.0.1:" + std::string(argv[1]),
                                    argv[2]);
  platform::corelib::end_process(monitor::program_entry());
}
