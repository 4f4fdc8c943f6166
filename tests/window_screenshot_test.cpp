// A picture of the main window with sample data; written to $WINDOW_SCREENSHOT when it is set.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <cstdlib>
#include <string>

#include "app/controls.h"
#include "platform/ui/main_window.h"
#include "platform/ui/window.h"
#include "support/window_probe.h"
#include "text/text.h"

namespace monitor {
namespace {

using namespace monitor::literals;

// What the refreshes write after one click, in their order.
void show_sample_market() {
  透明标签1.set_caption(
      "今开：12.30 涨跌：+0.35 52周最高：15.80 总发行量：2000000000KG\r\n\r\n"
      "买价：12.62 卖价：12.66 52周最低：9.40 流通量：1350000000KG\r\n\r\n"
      "最高：12.90 最低：12.10 成交量：58230"_gbk);
  const double prices[] = {12.30, 12.34, 12.41, 12.38, 12.45, 12.52, 12.49, 12.47, 12.55, 12.61,
                           12.58, 12.66, 12.72, 12.69, 12.63, 12.60, 12.64, 12.70, 12.68, 12.65};
  超级列表框1.remove_all_rows();
  曲线图控件1.set_point_count(20);
  曲线图控件1.set_line_width(2);
  for (int k = 0; k < 20; ++k) {
    const std::string price = QString::number(prices[k], 'f', 2).toStdString();
    const std::string time = QString("10:%1:%2")
                                 .arg(12 + k / 4, 2, 10, QChar('0'))
                                 .arg(k % 4 * 15, 2, 10, QChar('0'))
                                 .toStdString();
    const std::string quantity = std::to_string(100 + 37 * k % 400);
    const int32_t row = 超级列表框1.append_row();
    超级列表框1.set_cell(row, 0, price);
    超级列表框1.set_cell(row, 1, time);
    超级列表框1.set_cell(row, 2, quantity);
    曲线图控件1.set_selected_point(k);
    曲线图控件1.set_curve(0);
    曲线图控件1.set_value(prices[k]);
    曲线图控件1.set_label(time);
  }
  列表框1.remove_all();
  const Text book[] = {"卖 (5)  12.70  120"_gbk, "卖 (4)  12.69  80"_gbk,  "卖 (3)  12.68  45"_gbk,
                       "卖 (2)  12.67  300"_gbk, "卖 (1)  12.66  25"_gbk,  "",
                       "买 (1)  12.62  60"_gbk,  "买 (2)  12.61  210"_gbk, "买 (3)  12.60  95"_gbk,
                       "买 (4)  12.58  40"_gbk,  "买 (5)  12.55  500"_gbk, "",
                       "10:16:45  12.65  30",    "10:16:30  12.68  12"};
  for (const Text& item : book) 列表框1.append(item);
}

bool shows_colour(const QImage& image, const QRect& area, const QColor& colour) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixelColor(x, y) == colour) return true;
    }
  }
  return false;
}

TEST(WindowScreenshot, ShowsTheSampleMarket) {
  platform::ui::Window& window = testing_support::open_test_window();
  show_sample_market();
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
