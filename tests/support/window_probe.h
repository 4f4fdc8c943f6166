// Test access to the main window: open it without running the loop, click it, read what it shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace platform::ui {
class Window;
}

namespace testing_support {

// Opens a fresh main window from the program's definition and shows it, without running the
// message loop; an earlier test window is destroyed first. Makes the application on first use
// and from then on catches every web address opened, so no browser starts.
platform::ui::Window& open_test_window();
// Destroys the test window, so the next test starts from a new one.
void destroy_test_window();

// A control of the test window by its name, given in UTF-8; null when there is none.
QWidget* test_control(const std::string& utf8_name);

// Clicks 按钮1 now, running its handler to the end.
void click_refresh_button();
// Clicks 按钮1 from the event loop, at its next round: a click while a fetch waits.
void queue_refresh_click();

// What the window shows, in GBK.
std::string label_caption();
std::vector<std::array<std::string, 3>> report_rows();
std::vector<std::string> list_box_items();

struct ChartPoint {
  double value = 0;
  std::string label;
};
std::vector<ChartPoint> chart_points();
int32_t chart_point_count();

// The web addresses opened since the last call, in GBK, in order.
std::vector<std::string> take_opened_web_addresses();

}  // namespace testing_support
