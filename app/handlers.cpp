// The event handlers: each hands its event to the skinning, the refreshes or the platform.
#include "app/handlers.h"

#include <new>

#include "app/website.h"
#include "market/refreshes.h"
#include "platform/ui/window.h"
#include "skin/builtin_skin.h"

namespace monitor {
namespace {

constexpr int32_t kSkinNumber = 13;

// A click during a fetch runs a whole refresh inside that fetch's wait, each level holding a
// worker, a connection and a share of this thread's stack; beyond this depth a click is dropped,
// so that a flood of clicks against a stalled service cannot exhaust the stack.
constexpr int32_t kMostRunningRefreshes = 16;
int32_t running_refreshes = 0;

// A refresh whose allocation fails ends there, with what it has shown so far, and the click goes
// on with the next one: a reply too large for the memory left does not end the program.
void run_refresh(void (*refresh)()) {
  try {
    refresh();
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace

void on_window_created() { apply_builtin_skin(kSkinNumber); }

void on_refresh_clicked() {
  if (running_refreshes == kMostRunningRefreshes) return;
  ++running_refreshes;
  run_refresh(refresh_quote);
  run_refresh(refresh_trades_and_chart);
  run_refresh(refresh_order_book);
  --running_refreshes;
}

void on_website_menu() { platform::ui::open_web_address(kWebsiteAddress); }

void on_latest_info_menu() { platform::ui::open_web_address(kWebsiteAddress); }

void on_banner_pressed(int32_t, int32_t, int32_t) {
  platform::ui::open_web_address(kWebsiteAddress);
}

void on_quit_menu() { platform::ui::close_main_window(); }

}  // namespace monitor
