// Puts a skin on the running Qt application through its palette, font and style sheet.
#include "platform/skinkit/skin_apply.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QThread>

#include "platform/skinkit/skin_style.h"

namespace platform::skinkit {
namespace {

// Disabled colours stay the style's own, so that a disabled control still looks disabled.
void set_role(QPalette& palette, QPalette::ColorRole role, std::optional<Colour> colour) {
  // A setting the skin omits leaves the role as the given palette has it.
  if (!colour) return;
  const QColor c(colour->red, colour->green, colour->blue);
  palette.setColor(QPalette::Active, role, c);
  palette.setColor(QPalette::Inactive, role, c);
}

// Starts from the application's current palette, so a role the skin omits carries over as it
// stands, with a colour an earlier skin may have put there.
QPalette skinned_palette(const Skin& skin) {
  QPalette palette = QApplication::palette();
  set_role(palette, QPalette::Window, skin.colour(Setting::window_background));
  set_role(palette, QPalette::WindowText, skin.colour(Setting::window_text));
  set_role(palette, QPalette::Base, skin.colour(Setting::base_background));
  set_role(palette, QPalette::Text, skin.colour(Setting::base_text));
  set_role(palette, QPalette::Button, skin.colour(Setting::button_background));
  set_role(palette, QPalette::ButtonText, skin.colour(Setting::button_text));
  set_role(palette, QPalette::Highlight, skin.colour(Setting::selection_background));
  set_role(palette, QPalette::HighlightedText, skin.colour(Setting::selection_text));
  return palette;
}

}  // namespace

bool apply_skin(const Skin& skin) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  // The cast also gives null when the instance is not a QApplication. Both tests come before the
  // first change, because widgets belong to the application's thread and a false result must mean
  // that nothing was touched.
  if (app == nullptr || QThread::currentThread() != app->thread()) return false;
  QApplication::setPalette(skinned_palette(skin));
  if (const auto pixels = skin.size(Setting::font_size)) {
    // Works on a copy of the current font, so its family and weight stay and only the size
    // changes.
    QFont font = QApplication::font();
    font.setPixelSize(*pixels);
    QApplication::setFont(font);
  }
  // Replaces the previous application sheet as a whole, so rules do not pile up from one skin to
  // the next.
  app->setStyleSheet(QString::fromStdString(style_sheet(skin)));
  return true;
}

}  // namespace platform::skinkit
