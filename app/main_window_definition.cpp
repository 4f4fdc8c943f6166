// The window definition as data: every control with its place, size, focus, colours and texts.
#include "app/main_window_definition.h"

#include "app/handlers.h"
#include "market/controls.h"
#include "text/text.h"

namespace monitor {
namespace {

using platform::ui::ChartLook;
using platform::ui::ControlDefinition;
using platform::ui::ControlKind;
using platform::ui::Rgb;

// controls() copies the result into the chart's definition, so a change here reaches the chart
// through that one assignment.
ChartLook chart_look() {
  ChartLook look;
  look.title = "实时成交价格曲线图"_gbk;
  look.curve_name = "当前价值"_gbk;
  look.horizontal_axis_title = "时间"_gbk;
  look.vertical_axis_title = "金额"_gbk;
  // Pure ASCII has the same bytes in GBK, so this text needs no _gbk suffix, unlike the Chinese
  // ones above.
  look.value_template = "${v}";
  look.font_pixel_height = 10;
  look.curve_colour = {0, 255, 255};
  look.background_colour = {0, 0, 0};
  look.axis_colour = {100, 100, 100};
  look.plot_colour = {0, 0, 0};
  look.text_colour = {255, 255, 0};
  look.grid_colour = {0, 0, 255};
  look.point_colour = {255, 0, 0};
  return look;
}

// Fills the fields that each control has; whatever a caller does not set afterwards keeps the
// default of ControlDefinition.
ControlDefinition placed(const Text& name, ControlKind kind, int32_t left, int32_t top,
                         int32_t width, int32_t height, bool takes_focus) {
  ControlDefinition control;
  control.name = name;
  control.kind = kind;
  control.left = left;
  control.top = top;
  control.width = width;
  control.height = height;
  control.takes_focus = takes_focus;
  return control;
}

// Listed bottom to top. 透明标签1 comes after the picture boxes, so its caption shows over 图片框1
// where the two overlap.
std::vector<ControlDefinition> controls() {
  // From -8 with a width of 960 the chart ends at 952, so it spans the whole 951 given as the
  // window's width.
  ControlDefinition chart =
      placed("曲线图控件1"_gbk, ControlKind::curve_chart, -8, 0, 960, 232, true);
  chart.chart = chart_look();
  // The handles are namespace-scope objects, so these pointers stay valid after the local
  // definitions have been returned by value.
  chart.handle = &曲线图控件1;

  ControlDefinition frame =
      placed("图片框1"_gbk, ControlKind::picture_box, 3, 262, 432, 264, false);

  ControlDefinition ground =
      placed("图片框2"_gbk, ControlKind::picture_box, 3, 53, 416, 208, false);
  // A parent is given by name: the text must equal the one passed to placed() for that control,
  // and a rename has to change both.
  ground.parent = "图片框1"_gbk;
  ground.background_colour = Rgb{0, 0, 0};

  ControlDefinition banner =
      placed("图片框3"_gbk, ControlKind::picture_box, 5, 37, 320, 160, false);
  // The numbers fit a place counted from the parent's corner: 5 to 325 across and 37 to 197 down
  // lies within the 416 by 208 of 图片框2.
  banner.parent = "图片框2"_gbk;
  banner.picture = ":/banner.jpg";
  banner.on_left_pressed = on_banner_pressed;

  ControlDefinition label =
      placed("透明标签1"_gbk, ControlKind::transparent_label, 0, 240, 456, 96, false);
  label.text_colour = Rgb{255, 0, 0};
  label.caption = "透明标签"_gbk;
  label.handle = &透明标签1;

  ControlDefinition trades =
      placed("超级列表框1"_gbk, ControlKind::report_list, 440, 240, 312, 288, true);
  trades.text_colour = Rgb{0, 255, 0};
  trades.background_colour = Rgb{0, 0, 0};
  // The widths add up to 280 of the list's 312, which leaves 32 beside the last column.
  trades.columns = {{"价格"_gbk, 80}, {"时间"_gbk, 80}, {"交易数量"_gbk, 120}};
  trades.handle = &超级列表框1;

  ControlDefinition book = placed("列表框1"_gbk, ControlKind::list_box, 768, 240, 200, 288, true);
  book.text_colour = Rgb{255, 0, 0};
  book.background_colour = Rgb{0, 0, 0};
  book.handle = &列表框1;

  // The button has no parent but lies over 图片框1, which covers 3 to 435 across and 262 to 526 down.
  // It therefore has to stay behind that box in the returned list, or the box would cover it.
  ControlDefinition button = placed("按钮1"_gbk, ControlKind::push_button, 336, 483, 80, 32, true);
  button.caption = "获取最新交易"_gbk;
  button.on_clicked = on_refresh_clicked;

  return {chart, frame, ground, banner, label, trades, book, button};
}

}  // namespace

platform::ui::WindowDefinition main_window_definition() {
  platform::ui::WindowDefinition window;
  window.caption = "Halvenne系统实时监控软件"_gbk;
  window.left = 50, window.top = 50, window.width = 951, window.height = 572;
  // Builds names from ":/icon/16.png" to ":/icon/128.png"; a size added here needs an image with
  // the matching name.
  for (int size : {16, 20, 24, 32, 40, 48, 64, 96, 128}) {
    window.icon_images.push_back(":/icon/" + std::to_string(size) + ".png");
  }
  // Each top entry pairs its title with its items, and each item pairs a text with the handler it
  // runs.
  window.menu = {
      {"关于软件"_gbk, {{"软件官网"_gbk, on_website_menu}, {"退出软件"_gbk, on_quit_menu}}},
      {"获取更多Halvenne信息"_gbk, {{"获取最新Halvenne信息"_gbk, on_latest_info_menu}}},
  };
  window.controls = controls();
  window.on_created = on_window_created;
  return window;
}

}  // namespace monitor
