// The skin value: every look setting a skin can carry, each one either given or left alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform::skinkit {

struct Colour {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  friend bool operator==(const Colour&, const Colour&) = default;
};

// The settings in the order of their tags (tag = enumerator + 1); the README lists them.
enum class Setting : uint8_t {
  window_background,
  window_text,
  font_size,
  base_background,
  base_text,
  button_background,
  button_text,
  button_border,
  button_hover_background,
  button_hover_text,
  button_pressed_background,
  button_pressed_text,
  button_border_width,
  button_radius,
  button_font_size,
  label_text,
  label_font_size,
  report_background,
  report_text,
  list_box_background,
  list_box_text,
  selection_background,
  selection_text,
  list_border,
  list_border_width,
  list_font_size,
  header_background,
  header_text,
  header_border,
  menu_bar_background,
  menu_bar_text,
  menu_bar_selected_background,
  menu_bar_selected_text,
  menu_background,
  menu_text,
  menu_selected_background,
  menu_selected_text,
  menu_border,
  menu_font_size,
  chart_frame,
  chart_frame_width,
  chart_background,
  chart_plot,
  chart_axis,
  chart_grid,
  chart_curve,
  chart_point,
  chart_text,
  scroll_bar_track,
  scroll_bar_handle,
  count
};

inline constexpr std::size_t setting_count = static_cast<std::size_t>(Setting::count);

// A setting holds either a colour or a size in pixels.
enum class Kind : uint8_t { colour, pixels };

struct SettingRule {
  Kind kind;
  uint8_t least = 0;  // the range of a size in pixels
  uint8_t most = 0;
};

SettingRule rule_of(Setting setting);

struct Skin {
  std::array<std::optional<Colour>, setting_count> colours{};
  std::array<std::optional<uint8_t>, setting_count> sizes{};

  std::optional<Colour> colour(Setting s) const { return colours[static_cast<std::size_t>(s)]; }
  std::optional<uint8_t> size(Setting s) const { return sizes[static_cast<std::size_t>(s)]; }
  friend bool operator==(const Skin&, const Skin&) = default;
};

}  // namespace platform::skinkit
