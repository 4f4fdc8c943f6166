// The transparent label: a plain-text QLabel that never fills its background.
#include "platform/ui/transparent_label_widget.h"

namespace platform::ui {

TransparentLabelWidget::TransparentLabelWidget(QWidget* parent) : QLabel(parent) {
  setAutoFillBackground(false);
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TransparentLabelWidget::set_caption(const QString& caption) {
  caption_ = caption;
  // Qt breaks lines at LF only; a lone CR would show as a glyph.
  QString shown = caption;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  setText(shown);
}

}  // namespace platform::ui
