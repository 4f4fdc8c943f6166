// A picture of the main window after one click against the sample trading service; written to
// $WINDOW_SCREENSHOT when it is set.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QString>
#include <cstdlib>
#include <string>

#include "market_simulation.h"
#include "platform/ui/main_window.h"
#include "platform/ui/window.h"
#include "support/sample_market.h"
#include "support/watchdog.h"
#include "support/window_probe.h"

namespace monitor {
namespace {

bool shows_colour(const QImage& image, const QRect& area, const QColor& colour) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixelColor(x, y) == colour) return true;
    }
  }
  return false;
}

TEST(WindowScreenshot, ShowsTheSampleMarketAfterOneClick) {
  platform::ui::Window& window = testing_support::open_test_window();
  sample_service::MarketSimulation simulation(2026);
  testing_support::SampleMarket market([&](int) { return simulation.current_price(); },
                                       [&](int) { return simulation.market_overview(); },
                                       [&](int) { return simulation.top_five(); });
  testing_support::click_refresh_button();
  EXPECT_EQ(testing_support::report_rows().size(), 20u);
  EXPECT_EQ(testing_support::list_box_items().size(), 21u);
  const QImage image = window.widget()->grab().toImage();
  EXPECT_EQ(image.size(), QSize(951, 572) * image.devicePixelRatio());
  // The chart's area holds its cyan curve and red points; the label's area its red caption.
  const int chart_top = window.widget()->centralWidget()->y();
  EXPECT_TRUE(shows_colour(image, QRect(0, chart_top, 951, 232), QColor(0, 255, 255)));
  EXPECT_TRUE(shows_colour(image, QRect(0, chart_top, 951, 232), QColor(255, 0, 0)));
  EXPECT_TRUE(shows_colour(image, QRect(0, chart_top + 240, 430, 20), QColor(255, 0, 0)));
  if (const char* path = std::getenv("WINDOW_SCREENSHOT")) {
    EXPECT_TRUE(image.save(QString::fromLocal8Bit(path)));
  }
  testing_support::destroy_test_window();
}

}  // namespace
}  // namespace monitor
