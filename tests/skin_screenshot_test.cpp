// The main window under carried skins: skin 13 as the window applies it when created, then
// skins 1 and 22 through the kit; pictures go to skin-screenshots/ in the build folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <string>
#include <vector>

#include "market/controls.h"
#include "platform/skinkit/kit_attach_skin.h"
#include "platform/ui/main_window.h"
#include "platform/ui/window.h"
#include "skin/carried_files.h"
#include "support/window_probe.h"
#include "text/text.h"

namespace monitor {
namespace {

using namespace monitor::literals;

// Figures as the refreshes would write them.
void show_sample_market() {
  透明标签1.set_caption(
      "今开：12.30 涨跌：+0.35 52周最高：15.80 总发行量：2000000000KG\r\n\r\n"
      "买价：12.62 卖价：12.66 52周最低：9.40 流通量：1350000000KG\r\n\r\n"
      "最高：12.90 最低：12.10 成交量：58230"_gbk);
  曲线图控件1.set_point_count(20);
  for (int k = 0; k < 20; ++k) {
    const double price = 12.30 + (k % 7) * 0.05 + k * 0.01;
    const std::string price_text = QString::number(price, 'f', 2).toStdString();
    const std::string time = QString("10:%1").arg(12 + k, 2, 10, QChar('0')).toStdString();
    const int32_t row = 超级列表框1.append_row();
    超级列表框1.set_cell(row, 0, price_text);
    超级列表框1.set_cell(row, 1, time);
    超级列表框1.set_cell(row, 2, std::to_string(100 + 37 * k % 400));
    曲线图控件1.set_selected_point(k);
    曲线图控件1.set_curve(0);
    曲线图控件1.set_value(price);
    曲线图控件1.set_label(time);
  }
  for (int level = 5; level >= 1; --level) {
    列表框1.append("卖 ("_gbk + std::to_string(level) + ")  12.6" + std::to_string(level));
  }
  for (int level = 1; level <= 5; ++level) {
    列表框1.append("买 ("_gbk + std::to_string(level) + ")  12.5" + std::to_string(level));
  }
}

QImage picture(platform::ui::Window& window) {
  QApplication::processEvents();
  return window.widget()->grab().toImage();
}

TEST(SkinScreenshots, TheWindowTakesEachSkinsLook) {
  platform::ui::Window& window = testing_support::open_test_window();
  show_sample_market();
  auto* button = window.widget()->findChild<QPushButton*>(QStringLiteral("按钮1"));
  ASSERT_NE(button, nullptr);
  QApplication::processEvents();
  // Skin 13's amber button face, put on by the window's created event.
  EXPECT_EQ(button->grab().toImage().pixelColor(40, 5), QColor(0xf0, 0xb9, 0x0b));

  const QDir out(QStringLiteral(SKIN_SCREENSHOT_DIR));
  out.mkpath(QStringLiteral("."));
  std::vector<QImage> pictures = {picture(window)};
  EXPECT_TRUE(pictures.back().save(out.filePath(QStringLiteral("window-13.png"))));
  // Skins 1 and 22 set every setting, so each replaces all of the skin before it.
  for (int n : {1, 22}) {
    const std::string_view skin = carried_skins()[static_cast<std::size_t>(n - 1)];
    ASSERT_EQ(kit_attach_skin(skin.data(), static_cast<int32_t>(skin.size()), "", 0, 0, 0), 1);
    pictures.push_back(picture(window));
    EXPECT_TRUE(pictures.back().save(out.filePath(QStringLiteral("window-%1.png").arg(n))));
    for (std::size_t k = 0; k + 1 < pictures.size(); ++k) EXPECT_NE(pictures[k], pictures.back());
  }
  qApp->setStyleSheet(QString());
  testing_support::destroy_test_window();
}

}  // namespace
}  // namespace monitor
