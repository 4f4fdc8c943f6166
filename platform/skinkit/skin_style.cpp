// Turns a skin into style sheet rules for a window's controls, by their kind.
#include "platform/skinkit/skin_style.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "platform/skinkit/control_kind.h"

namespace platform::skinkit {
namespace {

using S = Setting;

// Selects the widgets that the window marks with this kind, of any class or of the one given.
std::string of_kind(const char* kind, const char* qt_class = "*") {
  // Gives, for example, QMenu[controlKind="menu"]. Callers append states and subcontrols such as
  // :hover after the bracket.
  return std::string(qt_class) + "[" + control_kind_property + "=\"" + kind + "\"]";
}

std::string hex(Colour c) {
  // Exactly one '#', six digits and the closing NUL; red 255, green 128, blue 0 gives #ff8000.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
  return text;
}

// Collects the declarations of one rule and writes the rule only when it has any.
class Rule {
 public:
  // Holds references to the output and the skin, so both must outlive the rule.
  Rule(std::string& out, const Skin& skin, std::string selector)
      : out_(out), skin_(skin), selector_(std::move(selector)) {}
  // The text is written when the rule goes out of scope, so the blocks in the functions below fix
  // the order of rules in the sheet. The last rule of a function is written as that function
  // returns.
  ~Rule() {
    if (!body_.empty()) out_ += selector_ + " {" + body_ + " }\n";
  }
  Rule(const Rule&) = delete;
  Rule& operator=(const Rule&) = delete;

  void colour(const char* property, S s) {
    if (auto c = skin_.colour(s)) add(property, hex(*c));
  }
  void pixels(const char* property, S s) {
    // to_string takes the byte as a number, so 12 becomes "12px" and not a character.
    if (auto n = skin_.size(s)) add(property, std::to_string(*n) + "px");
  }
  // A solid border of the given colour, one pixel wide unless the skin gives a width.
  void border(S colour, std::optional<S> width = std::nullopt) {
    // Width 0 writes "none" even without a colour, while a width above 0 without a colour writes
    // nothing. Colour #336699 with width 2 gives "2px solid #336699", and with no width "1px solid
    // #336699".
    const auto c = skin_.colour(colour);
    const auto w = width ? skin_.size(*width) : std::nullopt;
    if (w && *w == 0) {
      add("border", "none");
    } else if (c) {
      add("border", std::to_string(w.value_or(1)) + "px solid " + hex(*c));
    }
  }
  // Adds a constant only to a rule that already has a declaration, so it must be called after the
  // skin's own settings. Called first, it would be dropped; written regardless, it would restyle
  // controls the skin leaves alone.
  void fixed(const char* property, const char* value) {
    if (!body_.empty()) add(property, value);
  }

 private:
  void add(const char* property, const std::string& value) {
    body_ += std::string(" ") + property + ": " + value + ";";
  }

  std::string& out_;
  const Skin& skin_;
  std::string selector_;
  std::string body_;
};

void buttons(std::string& out, const Skin& skin) {
  {
    Rule r(out, skin, of_kind(control_kind::button));
    r.colour("background-color", S::button_background);
    r.colour("color", S::button_text);
    r.border(S::button_border, S::button_border_width);
    r.pixels("border-radius", S::button_radius);
    r.pixels("font-size", S::button_font_size);
    r.fixed("padding", "1px 2px");
  }
  {
    Rule r(out, skin, of_kind(control_kind::button) + ":hover");
    r.colour("background-color", S::button_hover_background);
    r.colour("color", S::button_hover_text);
  }
  // A pressed button is usually hovered as well, and both selectors weigh the same, so the later
  // rule wins. This one must therefore stay after the hover rule.
  Rule r(out, skin, of_kind(control_kind::button) + ":pressed");
  r.colour("background-color", S::button_pressed_background);
  r.colour("color", S::button_pressed_text);
}

// The transparent label keeps no background of its own: only its text is dressed.
void label(std::string& out, const Skin& skin) {
  Rule r(out, skin, of_kind(control_kind::label));
  r.colour("color", S::label_text);
  r.pixels("font-size", S::label_font_size);
}

void lists(std::string& out, const Skin& skin) {
  {
    // The comma joins two selectors, so both kinds share the border, font size and selection
    // colours; only background and text colour are split between the two rules that follow.
    Rule r(out, skin, of_kind(control_kind::list) + ", " + of_kind(control_kind::list_box));
    r.border(S::list_border, S::list_border_width);
    r.pixels("font-size", S::list_font_size);
    r.colour("selection-background-color", S::selection_background);
    r.colour("selection-color", S::selection_text);
  }
  {
    Rule r(out, skin, of_kind(control_kind::list));
    r.colour("background-color", S::report_background);
    r.colour("color", S::report_text);
  }
  {
    Rule r(out, skin, of_kind(control_kind::list_box));
    r.colour("background-color", S::list_box_background);
    r.colour("color", S::list_box_text);
  }
  {
    // Headers are matched by class and not by kind, so this reaches each QHeaderView in the
    // application. The view itself gets the background too, which covers the strip beyond the last
    // section.
    Rule r(out, skin, "QHeaderView");
    r.colour("background-color", S::header_background);
  }
  Rule r(out, skin, "QHeaderView::section");
  r.colour("background-color", S::header_background);
  r.colour("color", S::header_text);
  // No width setting is passed, so a header border is one pixel wide.
  r.border(S::header_border);
  r.fixed("padding", "2px 4px");
}

void menus(std::string& out, const Skin& skin) {
  {
    // The bar and its menus carry the same kind, so the class name is what separates their rules.
    // Both take their font size from menu_font_size.
    Rule r(out, skin, of_kind(control_kind::menu, "QMenuBar"));
    r.colour("background-color", S::menu_bar_background);
    r.colour("color", S::menu_bar_text);
    r.pixels("font-size", S::menu_font_size);
  }
  {
    Rule r(out, skin, of_kind(control_kind::menu, "QMenuBar") + "::item:selected");
    r.colour("background-color", S::menu_bar_selected_background);
    r.colour("color", S::menu_bar_selected_text);
  }
  {
    Rule r(out, skin, of_kind(control_kind::menu, "QMenu"));
    r.colour("background-color", S::menu_background);
    r.colour("color", S::menu_text);
    r.border(S::menu_border);
    r.pixels("font-size", S::menu_font_size);
  }
  Rule r(out, skin, of_kind(control_kind::menu, "QMenu") + "::item:selected");
  r.colour("background-color", S::menu_selected_background);
  r.colour("color", S::menu_selected_text);
}

// The chart paints itself; its colours are properties the style sheet sets.
void chart(std::string& out, const Skin& skin) {
  Rule r(out, skin, of_kind(control_kind::chart));
  r.border(S::chart_frame, S::chart_frame_width);
  // The names after "qproperty-" must match the chart's own properties, as control_kind.h lists
  // them; renaming one side alone cuts the link.
  r.colour("qproperty-backgroundColor", S::chart_background);
  r.colour("qproperty-plotColor", S::chart_plot);
  r.colour("qproperty-axisColor", S::chart_axis);
  r.colour("qproperty-gridColor", S::chart_grid);
  r.colour("qproperty-curveColor", S::chart_curve);
  r.colour("qproperty-pointColor", S::chart_point);
  r.colour("qproperty-textColor", S::chart_text);
}

void scroll_bars(std::string& out, const Skin& skin) {
  // Needs both colours, as Qt expects a scroll bar's parts to be styled together once one of them
  // is. With only one given, the bars keep their ordinary look, and the dereferences below rely on
  // this test.
  if (!skin.colour(S::scroll_bar_track) || !skin.colour(S::scroll_bar_handle)) return;
  const std::string track = hex(*skin.colour(S::scroll_bar_track));
  const std::string handle = hex(*skin.colour(S::scroll_bar_handle));
  out += "QScrollBar:vertical { background: " + track + "; width: 12px; margin: 0; }\n";
  out += "QScrollBar:horizontal { background: " + track + "; height: 12px; margin: 0; }\n";
  // The margin of 2px on both sides leaves a handle 8px thick in the 12px bar.
  out += "QScrollBar::handle { background: " + handle + "; border-radius: 3px; margin: 2px; }\n";
  // A minimum length keeps the handle large enough to grab when the content is very long.
  out += "QScrollBar::handle:vertical { min-height: 20px; }\n";
  out += "QScrollBar::handle:horizontal { min-width: 20px; }\n";
  // Zero size takes away the arrow buttons, so the handle can travel the full length of the bar.
  out += "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }\n";
  out += "QScrollBar::add-page, QScrollBar::sub-page { background: none; }\n";
}

}  // namespace

std::string style_sheet(const Skin& skin) {
  std::string out;
  {
    // The block closes this rule before the others are added and before out is returned; a rule
    // still open at the return could write its text too late to be part of the result. A skin
    // without settings gives an empty string.
    Rule r(out, skin, of_kind(control_kind::window));
    r.colour("background-color", S::window_background);
  }
  buttons(out, skin);
  label(out, skin);
  lists(out, skin);
  menus(out, skin);
  chart(out, skin);
  scroll_bars(out, skin);
  return out;
}

}  // namespace platform::skinkit
