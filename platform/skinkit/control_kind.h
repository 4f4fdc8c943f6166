// The kinds of control the kit dresses, which a window gives each of its widgets to read.
#pragma once

namespace platform::skinkit {

// The dynamic property that holds a widget's kind; it is set before the widget is first shown,
// as the style sheet's selectors match it when the widget is polished.
inline constexpr char control_kind_property[] = "controlKind";

namespace control_kind {
inline constexpr char window[] = "window";
// The menu bar and each of its menus.
inline constexpr char menu[] = "menu";
inline constexpr char label[] = "label";
// A list of rows in columns under a header.
inline constexpr char list[] = "list";
// A list of single lines.
inline constexpr char list_box[] = "list-box";
inline constexpr char button[] = "button";
inline constexpr char picture_box[] = "picture-box";
// A chart that paints itself in the colours of its properties backgroundColor, plotColor,
// axisColor, gridColor, curveColor, pointColor and textColor.
inline constexpr char chart[] = "chart";
}  // namespace control_kind

}  // namespace platform::skinkit
