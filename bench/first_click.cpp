// Clicks the demo build once by itself, a user's moment after its window shows, writes how many
// microseconds the click's three fetches took (0 when one gave nothing) and quits.
#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "app/handlers.h"
#include "click_urls.h"
#include "net/fetch.h"

namespace {

// A user's first click comes a while after the window shows; half a second is a quick one.
constexpr int kUserPauseMs = 500;

void click_after_a_pause() {
  QTimer::singleShot(kUserPauseMs, [] {
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now();
    bool replied = true;
    for (monitor::Text url : bench_support::click_urls()) {
      replied = !monitor::fetch_url(url).empty() && replied;
    }
    auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    std::printf("%lld\n", replied ? static_cast<long long>(took.count()) : 0LL);
    std::fflush(stdout);
    monitor::on_quit_menu();
  });
}

Q_COREAPP_STARTUP_FUNCTION(click_after_a_pause)

}  // namespace
