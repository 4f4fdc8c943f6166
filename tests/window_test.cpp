// The main window: its controls, menu and banner, the website, quitting, and the control handles.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "app/website.h"
#include "market/controls.h"
#include "platform/ui/curve_chart_widget.h"
#include "platform/ui/main_window.h"
#include "platform/ui/picture_box_widget.h"
#include "platform/ui/window.h"
#include "support/watchdog.h"
#include "support/window_probe.h"
#include "text/text.h"

namespace monitor {
namespace {

using namespace monitor::literals;
using testing_support::chart_point_count;
using testing_support::chart_points;
using testing_support::label_caption;
using testing_support::list_box_items;
using testing_support::report_rows;
using testing_support::take_opened_web_addresses;
using testing_support::test_control;

// Opens a fresh main window for each test, acts on it through Qt events or through the global
// control handles such as 列表框1, and reads the outcome back from the widgets and the support
// probes. Opened web addresses are recorded outside the fixture, so SetUp drains that record
// before a test counts its own. Tests that run the message loop queue their closing action first,
// since the loop call blocks until the window closes. The scaling test also paints chart widgets
// of its own, without the window, and measures the picture pixel by pixel. Handles take and give
// GBK bytes, while Qt's own texts are compared as UTF-8 literals.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = &testing_support::open_test_window();
    take_opened_web_addresses();
  }
  // Also runs after the test that has already destroyed the window, so destroy_test_window is
  // called a second time there.
  void TearDown() override { testing_support::destroy_test_window(); }

  platform::ui::MainWindow* main_window() const { return window_->widget(); }
  // Points in these tests count from the central widget's corner, so the menu bar's height does
  // not enter into them.
  QWidget* client() const { return main_window()->centralWidget(); }

  // Both texts must match exactly; null when either finds no match.
  QAction* menu_item(const QString& entry, const QString& item) const {
    for (QAction* top : main_window()->menuBar()->actions()) {
      // An entry without a submenu has a null menu(), which the inner loop would dereference.
      if (top->text() != entry || !top->menu()) continue;
      for (QAction* action : top->menu()->actions()) {
        if (action->text() == item) return action;
      }
    }
    return nullptr;
  }

  // Presses a mouse button at a point of the client area, on the control that lies there, which
  // must be the one named.
  void press_at(QPoint at, const char* expected_target, Qt::MouseButton button,
                Qt::KeyboardModifiers modifiers = {}) const {
    // childAt gives the innermost visible child at the point, so where controls overlap the one on
    // top is the target. The ASSERT lines leave this helper only; the calling test goes on.
    QWidget* target = client()->childAt(at);
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(target->objectName(), QString::fromUtf8(expected_target));
    // A mouse event carries its position in the receiver's own coordinates. The banner's corner
    // lies at 3+3+5 = 11 and 262+53+37 = 352, so the point (170, 430) becomes (159, 78) there.
    const QPointF local = target->mapFrom(client(), at);
    QMouseEvent press(QEvent::MouseButtonPress, local, target->mapToGlobal(local), button, button,
                      modifiers);
    // sendEvent runs the handlers before it returns, so a caller can read the opened addresses at
    // once, and the event may live on the stack.
    QApplication::sendEvent(target, &press);
    // The buttons argument tells what is still held after the event: the button itself for a
    // press, none for a release.
    QMouseEvent release(QEvent::MouseButtonRelease, local, target->mapToGlobal(local), button,
                        Qt::NoButton, modifiers);
    QApplication::sendEvent(target, &release);
  }

  // Not owned; it must not be used after destroy_test_window.
  platform::ui::Window* window_ = nullptr;
};

// The expected geometry counts from the control's direct parent, so that of a nested picture box
// is not in client coordinates.
struct Placement {
  const char* name;
  const char* parent;  // "client": the window's client area
  QRect geometry;
  bool takes_focus;
};

TEST_F(WindowTest, EveryControlStandsAtItsPlaceWithItsSizeAndFocus) {
  const Placement placements[] = {
      {"曲线图控件1", "client", {-8, 0, 960, 232}, true},
      {"透明标签1", "client", {0, 240, 456, 96}, false},
      {"超级列表框1", "client", {440, 240, 312, 288}, true},
      {"列表框1", "client", {768, 240, 200, 288}, true},
      {"图片框1", "client", {3, 262, 432, 264}, false},
      {"图片框2", "图片框1", {3, 53, 416, 208}, false},
      {"图片框3", "图片框2", {5, 37, 320, 160}, false},
      {"按钮1", "client", {336, 483, 80, 32}, true},
  };
  for (const Placement& p : placements) {
    SCOPED_TRACE(p.name);
    QWidget* control = test_control(p.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parentWidget()->objectName(), QString::fromUtf8(p.parent));
    EXPECT_EQ(control->geometry(), p.geometry);
    EXPECT_EQ(control->focusPolicy(), p.takes_focus ? Qt::StrongFocus : Qt::NoFocus);
    // isVisible is true only while the ancestors are shown too, so this also needs the window
    // itself to be open.
    EXPECT_TRUE(control->isVisible());
    EXPECT_TRUE(control->isEnabled());
  }
}

TEST_F(WindowTest, WindowHasItsCaptionPlaceSizeAndIcon) {
  EXPECT_EQ(main_window()->windowTitle(), QString::fromUtf8("Halvenne系统实时监控软件"));
  // pos() includes the window frame and size() leaves it out, so the two lines measure from
  // different corners when the platform draws a frame.
  EXPECT_EQ(main_window()->pos(), QPoint(50, 50));
  EXPECT_EQ(main_window()->size(), QSize(951, 572));
  EXPECT_TRUE(main_window()->isVisible());
  const QList<QSize> sizes = main_window()->windowIcon().availableSizes();
  for (int size : {16, 20, 24, 32, 40, 48, 64, 96, 128}) {
    EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
  }
}

TEST_F(WindowTest, ControlsHaveTheirColoursAndCaptions) {
  const QColor red(255, 0, 0), green(0, 255, 0), black(0, 0, 0);
  auto* label = test_control("透明标签1");
  EXPECT_EQ(label->palette().color(QPalette::WindowText), red);
  // Without a filled background, whatever lies beneath the label shows through it.
  EXPECT_FALSE(label->autoFillBackground());
  auto* trades = qobject_cast<QTreeWidget*>(test_control("超级列表框1"));
  ASSERT_NE(trades, nullptr);
  EXPECT_EQ(trades->palette().color(QPalette::Text), green);
  EXPECT_EQ(trades->palette().color(QPalette::Base), black);
  auto* book = qobject_cast<QListWidget*>(test_control("列表框1"));
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->palette().color(QPalette::Text), red);
  EXPECT_EQ(book->palette().color(QPalette::Base), black);
  auto* ground = test_control("图片框2");
  EXPECT_TRUE(ground->autoFillBackground());
  EXPECT_EQ(ground->palette().color(QPalette::Window), black);
  auto* button = qobject_cast<QPushButton*>(test_control("按钮1"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QString::fromUtf8("获取最新交易"));

  // Fatal on a mismatch, because the loop below indexes three columns. Their widths add up to
  // 80+80+120 = 280 of the list's 312 pixels.
  ASSERT_EQ(trades->columnCount(), 3);
  const std::pair<const char*, int> columns[] = {{"价格", 80}, {"时间", 80}, {"交易数量", 120}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(trades->headerItem()->text(i), QString::fromUtf8(columns[i].first));
    EXPECT_EQ(trades->columnWidth(i), columns[i].second);
  }
  EXPECT_FALSE(trades->isHeaderHidden());

  auto* chart = qobject_cast<platform::ui::CurveChartWidget*>(test_control("曲线图控件1"));
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->font().pixelSize(), 10);
  const std::pair<const char*, QColor> colours[] = {{"curveColor", QColor(0, 255, 255)},
                                                    {"backgroundColor", black},
                                                    {"axisColor", QColor(100, 100, 100)},
                                                    {"plotColor", black},
                                                    {"textColor", QColor(255, 255, 0)},
                                                    {"gridColor", QColor(0, 0, 255)},
                                                    {"pointColor", red}};
  for (const auto& [property, expected] : colours) {
    // The colours are looked up by property name; a name the widget lacks yields an invalid
    // colour, which equals none of the expected ones.
    EXPECT_EQ(chart->property(property).value<QColor>(), expected) << property;
  }
}

TEST_F(WindowTest, BeforeTheFirstClickTheLabelShowsItsCaptionAndTheListsAreEmpty) {
  EXPECT_EQ(label_caption(), "透明标签"_gbk);
  EXPECT_TRUE(report_rows().empty());
  EXPECT_TRUE(list_box_items().empty());
  EXPECT_EQ(chart_point_count(), 0);
}

TEST_F(WindowTest, BannerFillsItsBox) {
  auto* banner = qobject_cast<QLabel*>(test_control("图片框3"));
  ASSERT_NE(banner, nullptr);
  const QPixmap picture = banner->pixmap();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(320, 160));
  EXPECT_EQ(banner->size(), picture.size());
}

TEST_F(WindowTest, MenuHasItsEntriesAndItems) {
  const QList<QAction*> entries = main_window()->menuBar()->actions();
  ASSERT_EQ(entries.size(), 2);
  // The first text of each row is the menu entry and the rest are its items, hence the size minus
  // one and the j + 1 below.
  const std::vector<std::vector<const char*>> expected = {
      {"关于软件", "软件官网", "退出软件"}, {"获取更多Halvenne信息", "获取最新Halvenne信息"}};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(entries[i]->text(), QString::fromUtf8(expected[i][0]));
    ASSERT_NE(entries[i]->menu(), nullptr);
    const QList<QAction*> items = entries[i]->menu()->actions();
    ASSERT_EQ(items.size(), static_cast<qsizetype>(expected[i].size() - 1));
    for (int j = 0; j < items.size(); ++j) {
      EXPECT_EQ(items[j]->text(), QString::fromUtf8(expected[i][j + 1]));
      EXPECT_TRUE(items[j]->isEnabled());
      EXPECT_FALSE(items[j]->isCheckable());
      EXPECT_TRUE(items[j]->shortcut().isEmpty());
    }
  }
}

TEST_F(WindowTest, MenuItemsAndABannerLeftPressOpenTheWebsiteOnceEach) {
  // Comparing with a list of exactly one address makes a second opening fail as well as a missing
  // one.
  const std::vector<std::string> once = {kWebsiteAddress};
  menu_item(QString::fromUtf8("关于软件"), QString::fromUtf8("软件官网"))->trigger();
  EXPECT_EQ(take_opened_web_addresses(), once);
  menu_item(QString::fromUtf8("获取更多Halvenne信息"), QString::fromUtf8("获取最新Halvenne信息"))
      ->trigger();
  EXPECT_EQ(take_opened_web_addresses(), once);
  // The banner lies at (11, 352) to (331, 512) of the client area.
  for (Qt::KeyboardModifiers modifiers :
       {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier),
        Qt::KeyboardModifiers(Qt::AltModifier)}) {
    // The first pixel, an inner one and the last one: right and bottom edges are exclusive, so
    // 11+320 = 331 and 352+160 = 512 make (330, 511) the last point inside.
    for (QPoint at : {QPoint(11, 352), QPoint(170, 430), QPoint(330, 511)}) {
      press_at(at, "图片框3", Qt::LeftButton, modifiers);
      EXPECT_EQ(take_opened_web_addresses(), once) << at.x() << "," << at.y();
    }
  }
}

TEST_F(WindowTest, OtherPressesOpenNothing) {
  press_at({170, 430}, "图片框3", Qt::RightButton);
  press_at({170, 430}, "图片框3", Qt::MiddleButton);
  // 图片框2 covers x 6 to 421 and y 315 to 522 of the client area, so (4, 400) falls beside it and
  // (200, 524) just below it, both on 图片框1. The point (100, 300) lies within both 图片框1 and the
  // label; the label gets the press because it is on top.
  const std::pair<QPoint, const char*> outside_the_banner[] = {
      {{4, 400}, "图片框1"},   {{428, 400}, "图片框1"},  {{200, 524}, "图片框1"},
      {{8, 500}, "图片框2"},   {{370, 400}, "图片框2"},  {{100, 517}, "图片框2"},
      {{200, 340}, "图片框2"}, {{100, 300}, "透明标签1"}};
  for (const auto& [at, control] : outside_the_banner) {
    press_at(at, control, Qt::LeftButton);
  }
  EXPECT_TRUE(take_opened_web_addresses().empty());
}

TEST_F(WindowTest, QuitItemEndsTheLoopWithExitCodeZero) {
  testing_support::Watchdog watchdog(std::chrono::seconds(30));
  QAction* quit = menu_item(QString::fromUtf8("关于软件"), QString::fromUtf8("退出软件"));
  // Queued rather than triggered here, so that the window closes while the loop is running.
  QTimer::singleShot(0, quit, &QAction::trigger);
  EXPECT_EQ(platform::ui::run_message_loop(*window_), 0);
  EXPECT_TRUE(window_->is_closed());
  EXPECT_FALSE(main_window()->isVisible());
}

TEST_F(WindowTest, FrameCloseEndsTheLoopWithExitCodeZero) {
  testing_support::Watchdog watchdog(std::chrono::seconds(30));
  // QWidget::close sends the same close event as the frame's close button.
  QTimer::singleShot(0, main_window(), &QWidget::close);
  EXPECT_EQ(platform::ui::run_message_loop(*window_), 0);
  EXPECT_TRUE(window_->is_closed());
}

// A handler that waits in a nested loop, as a fetch does, while the window is closed: its later
// writes reach no control, its widgets stay alive, and the loop ends once it returns.
TEST_F(WindowTest, CloseWhileAHandlerWaitsEndsTheLoopWhenTheHandlerReturns) {
  testing_support::Watchdog watchdog(std::chrono::seconds(30));
  bool handler_returned = false;
  QTimer::singleShot(0, main_window(), [&] {
    透明标签1.set_caption("before");
    // Queued from inside the handler, so the nested processEvents call below delivers it and the
    // window closes while this handler is still on the stack.
    QTimer::singleShot(0, platform::ui::close_main_window);
    while (!window_->is_closed()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    透明标签1.set_caption("after");
    列表框1.append("after");
    EXPECT_EQ(超级列表框1.append_row(), -1);
    曲线图控件1.set_point_count(5);
    handler_returned = true;
  });
  EXPECT_EQ(platform::ui::run_message_loop(*window_), 0);
  EXPECT_TRUE(handler_returned);
  // The caption written before the close is still readable and the later one did not replace it,
  // which shows both that the label is alive and that the write was dropped.
  EXPECT_EQ(label_caption(), "before");
  EXPECT_TRUE(list_box_items().empty());
  EXPECT_TRUE(report_rows().empty());
  EXPECT_EQ(chart_point_count(), 0);
}

TEST_F(WindowTest, HandlesWriteTheControls) {
  透明标签1.set_caption("今开：1.5\r\n\r\n买价：2"_gbk);
  EXPECT_EQ(label_caption(), "今开：1.5\r\n\r\n买价：2"_gbk);
  // The widget holds plain line feeds, although the caption goes in and comes back with CR LF.
  EXPECT_EQ(qobject_cast<QLabel*>(test_control("透明标签1"))->text(),
            QString::fromUtf8("今开：1.5\n\n买价：2"));

  超级列表框1.remove_all_rows();
  EXPECT_EQ(超级列表框1.append_row(), 0);
  EXPECT_EQ(超级列表框1.append_row(), 1);
  超级列表框1.set_cell(0, 0, "12.50");
  超级列表框1.set_cell(0, 1, "10:00:01");
  超级列表框1.set_cell(0, 2, "3[KG"_gbk);
  超级列表框1.set_cell(1, 2, "交易"_gbk);
  // Rows 0 and 1 and columns 0 to 2 exist, so this write and the next must change nothing; the
  // comparison of the whole table below would show a stray cell or row.
  超级列表框1.set_cell(2, 0, "no such row");
  超级列表框1.set_cell(1, 3, "no such column");
  using Row = std::array<std::string, 3>;
  EXPECT_EQ(report_rows(),
            (std::vector<Row>{{"12.50", "10:00:01", "3[KG"_gbk}, {"", "", "交易"_gbk}}));
  超级列表框1.remove_all_rows();
  EXPECT_TRUE(report_rows().empty());
  // Numbering starts again at 0 after the rows are removed.
  EXPECT_EQ(超级列表框1.append_row(), 0);

  列表框1.append("卖 (5)  1.2  3"_gbk);
  列表框1.append("");
  EXPECT_EQ(list_box_items(), (std::vector<std::string>{"卖 (5)  1.2  3"_gbk, ""}));
  列表框1.remove_all();
  EXPECT_TRUE(list_box_items().empty());
}

TEST_F(WindowTest, ChartTakesItsPointsThroughItsProperties) {
  曲线图控件1.set_point_count(3);
  曲线图控件1.set_line_width(2);
  for (int32_t k = 0; k < 3; ++k) {
    // set_value and set_label take no index: they write to the point and curve selected last, so
    // the selection has to come first.
    曲线图控件1.set_selected_point(k);
    曲线图控件1.set_curve(0);
    曲线图控件1.set_value(10.5 + k);
    曲线图控件1.set_label("10:0" + std::to_string(k));
  }
  // Only curve 0 exists, and a point past the count is no point.
  曲线图控件1.set_curve(1);
  曲线图控件1.set_selected_point(0);
  曲线图控件1.set_value(99);
  曲线图控件1.set_curve(0);
  // With three points the valid indices are 0 to 2. Neither 99 may turn up in the points read back
  // below.
  曲线图控件1.set_selected_point(3);
  曲线图控件1.set_value(99);
  const auto points = chart_points();
  ASSERT_EQ(points.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_DOUBLE_EQ(points[k].value, 10.5 + k);
    EXPECT_EQ(points[k].label, "10:0" + std::to_string(k));
  }
  EXPECT_EQ(
      qobject_cast<platform::ui::CurveChartWidget*>(test_control("曲线图控件1"))->line_width(), 2);
  曲线图控件1.set_point_count(2);
  EXPECT_EQ(chart_point_count(), 2);
}

TEST_F(WindowTest, ChartPaintsAnyValues) {
  testing_support::Watchdog watchdog(std::chrono::seconds(30));
  // The cases stress the axis range: no values at all, a range of zero for one or equal values,
  // and neighbouring doubles. Near 1e16 doubles lie 2 apart, so adding a tick step of 1 to 1e16
  // gives 1e16 again, and a loop that counted up that way would not end; the watchdog covers this.
  const std::vector<std::vector<double>> cases = {
      {}, {7}, {3, 3, 3}, {-5, 0, 5}, {1e16, 1e16 + 2}, {1e300, -1e300}, {0.001, 0.002}};
  QWidget* chart = test_control("曲线图控件1");
  for (const auto& values : cases) {
    曲线图控件1.set_point_count(static_cast<int32_t>(values.size()));
    for (std::size_t k = 0; k < values.size(); ++k) {
      曲线图控件1.set_selected_point(static_cast<int32_t>(k));
      曲线图控件1.set_value(values[k]);
    }
    EXPECT_EQ(chart->grab().size(), chart->size());
  }
}

// A chart of the values painted with nothing showing on black but its plot (blue), its curve
// (cyan) and its dots (red).
struct PaintedChart {
  QRect plot;                    // where the plot's colour shows
  std::vector<double> dot_rows;  // the middle row of each dot, left to right
  int curve_pixels_in_plot = 0;
};

// Paints a separate widget into an image and finds its parts by colour alone, which is why every
// other colour is set to black.
PaintedChart paint_chart(const std::vector<double>& values) {
  platform::ui::CurveChartWidget chart;
  chart.resize(400, 300);
  for (const char* property : {"backgroundColor", "axisColor", "gridColor", "textColor"}) {
    chart.setProperty(property, QColor(Qt::black));
  }
  chart.setProperty("plotColor", QColor(Qt::blue));
  chart.setProperty("curveColor", QColor(Qt::cyan));
  chart.setProperty("pointColor", QColor(Qt::red));
  // The count comes before the values, since a write to a point past the count is ignored.
  chart.set_point_count(static_cast<int32_t>(values.size()));
  for (std::size_t k = 0; k < values.size(); ++k) {
    chart.set_selected_point(static_cast<int32_t>(k));
    chart.set_value(values[k]);
  }
  const QImage image = chart.grab().toImage();
  PaintedChart painted;
  // A dot is a run of columns holding red.
  double sum = 0;
  int count = 0;
  for (int x = 0; x < image.width(); ++x) {
    bool red = false;
    for (int y = 0; y < image.height(); ++y) {
      const QColor colour = image.pixelColor(x, y);
      // Grows one bounding rectangle, so blue pixels hidden under the curve or the dots inside the
      // plot do not matter.
      if (colour == QColor(Qt::blue)) painted.plot |= QRect(x, y, 1, 1);
      if (colour != QColor(Qt::red)) continue;
      red = true;
      sum += y;
      ++count;
    }
    // The first column without red closes a dot and stores the mean row of its red pixels. Dots
    // must therefore be separated by such a column, and the last one needs one to its right.
    if (!red && count > 0) {
      painted.dot_rows.push_back(sum / count);
      sum = 0;
      count = 0;
    }
  }
  // The curve blends into the plot as green over its blue.
  for (int y = painted.plot.top(); y <= painted.plot.bottom(); ++y) {
    for (int x = painted.plot.left(); x <= painted.plot.right(); ++x) {
      const QColor colour = image.pixelColor(x, y);
      // Pure cyan has green 255 and the plot's blue has 0, so a smoothed pixel counts once the
      // curve covers about 40 percent of it. The limit on red keeps the dots out.
      if (colour.green() > 100 && colour.red() < 100) ++painted.curve_pixels_in_plot;
    }
  }
  return painted;
}

TEST_F(WindowTest, ChartScalesExtremeFiniteValues) {
  const double most = std::numeric_limits<double>::max();
  const double least = std::numeric_limits<double>::denorm_min();
  // The spans reach both ends of the double range: 1e308 minus -1e308 overflows to infinity, and
  // half of the smallest denormal rounds to 0. Scaling has to keep the order of the values in
  // spite of that.
  const std::vector<std::vector<double>> cases = {
      {2, 1},         {1e308, -1e308},     {most, -most},    {most, 0},  {0, -most},
      {1e308, 1e307}, {1e-308, 2e-308, 0}, {2e-300, 1e-300}, {least, 0}, {0, -least, least}};
  for (const auto& values : cases) {
    SCOPED_TRACE(testing::PrintToString(values));
    const PaintedChart painted = paint_chart(values);
    EXPECT_EQ(painted.dot_rows.size(), values.size());
    // The comparisons below index dot_rows by value, so they need one dot for each.
    if (painted.dot_rows.size() != values.size()) continue;
    // Each higher value sits well above each lower one.
    for (std::size_t i = 0; i < values.size(); ++i) {
      for (std::size_t j = 0; j < values.size(); ++j) {
        if (values[i] > values[j]) {
          // Rows count downwards, so a higher value has the smaller row. For {2, 1} the first dot
          // must lie more than 30 rows above the second.
          EXPECT_LT(painted.dot_rows[i] + 30, painted.dot_rows[j]);
        }
      }
    }
    // Tick texts of many digits would push the plot's left edge across the chart.
    EXPECT_GT(painted.plot.width(), 300);
    EXPECT_GT(painted.plot.height(), 200);
    EXPECT_GT(painted.curve_pixels_in_plot, 100);
  }
  // Equal values at the extreme have a range of zero and must still give two dots, on the same
  // row.
  const PaintedChart flat = paint_chart({-most, -most});
  ASSERT_EQ(flat.dot_rows.size(), 2u);
  EXPECT_EQ(flat.dot_rows[0], flat.dot_rows[1]);
}

TEST_F(WindowTest, HandlesDoNothingOnceTheWindowIsClosed) {
  // Written while the window is open, so that the remove_all after closing has something it could
  // wrongly remove.
  列表框1.append("kept");
  platform::ui::close_main_window();
  ASSERT_TRUE(window_->is_closed());
  透明标签1.set_caption("late");
  超级列表框1.set_cell(0, 0, "late");
  列表框1.remove_all();
  列表框1.append("late");
  曲线图控件1.set_point_count(20);
  EXPECT_EQ(label_caption(), "透明标签"_gbk);
  EXPECT_TRUE(report_rows().empty());
  EXPECT_EQ(list_box_items(), std::vector<std::string>{"kept"});
  EXPECT_EQ(chart_point_count(), 0);
}

// There is no widget left to read, so apart from the -1 the test passes by getting through the
// calls.
TEST_F(WindowTest, HandlesOfADestroyedWindowDoNothing) {
  testing_support::destroy_test_window();
  透明标签1.set_caption("late");
  EXPECT_EQ(超级列表框1.append_row(), -1);
  列表框1.append("late");
  曲线图控件1.set_value(1);
}

}  // namespace
}  // namespace monitor
