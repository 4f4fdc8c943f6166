// The main window's six event handlers.
#pragma once

#include <cstdint>

namespace monitor {

void on_window_created();
// Runs the three refreshes; a click while 16 refreshes already run, nested in one another's
// fetches, is dropped.
void on_refresh_clicked();
void on_website_menu();
void on_latest_info_menu();
// The press's place and modifier keys are not needed: any left press on the banner opens the site.
void on_banner_pressed(int32_t x, int32_t y, int32_t modifiers);
void on_quit_menu();

}  // namespace monitor
