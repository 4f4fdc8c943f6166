// The main window described as data: its caption, place, menu and controls, with their handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class Handle;

struct Rgb {
  int32_t red = 0;
  int32_t green = 0;
  int32_t blue = 0;
};

enum class ControlKind {
  curve_chart,
  transparent_label,
  report_list,
  list_box,
  picture_box,
  push_button
};

// Bits of the modifier-key state handed to a mouse-press handler.
inline constexpr int32_t kModifierControl = 1;
inline constexpr int32_t kModifierShift = 2;
inline constexpr int32_t kModifierAlt = 4;

struct Column {
  std::string title;  // GBK
  int32_t width = 0;
};

// The stored texts and colours of a curve chart; every text is GBK.
struct ChartLook {
  std::string title;
  std::string curve_name;
  std::string horizontal_axis_title;
  std::string vertical_axis_title;
  // "${v}" in it stands for a point's value.
  std::string value_template;
  int32_t font_pixel_height = 0;
  Rgb curve_colour;
  Rgb background_colour;
  Rgb axis_colour;
  Rgb plot_colour;
  Rgb text_colour;
  Rgb grid_colour;
  Rgb point_colour;
};

struct ControlDefinition {
  // GBK; also the widget's object name, by which a control finds its holder. Skins select a
  // widget by its kind, not by its name.
  std::string name;
  ControlKind kind = ControlKind::picture_box;
  std::string parent;  // the name of the holding control; empty: the window's client area
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool takes_focus = false;
  std::optional<Rgb> text_colour;
  std::optional<Rgb> background_colour;  // not given: the component's default background
  std::string caption;                   // GBK
  std::vector<Column> columns;           // report list
  std::string picture;                   // picture box: a resource path, empty for none
  ChartLook chart;                       // curve chart
  Handle* handle = nullptr;              // bound to the widget once it exists
  std::function<void()> on_clicked;
  // Left button pressed: position in the control and the modifier-key bits.
  std::function<void(int32_t x, int32_t y, int32_t modifiers)> on_left_pressed;
};

struct MenuItem {
  std::string caption;  // GBK
  std::function<void()> on_chosen;
};

struct MenuEntry {
  std::string caption;  // GBK
  std::vector<MenuItem> items;
};

struct WindowDefinition {
  std::string caption;  // GBK
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<std::string> icon_images;  // resource paths of the icon's sizes
  std::vector<MenuEntry> menu;
  // Listed bottom to top: a later control is drawn over an earlier one it overlaps.
  std::vector<ControlDefinition> controls;
  // Runs once the window and its controls exist, before the window is shown.
  std::function<void()> on_created;
};

}  // namespace platform::ui
