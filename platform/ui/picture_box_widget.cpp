// The picture box and its left-press event.
#include "platform/ui/picture_box_widget.h"

#include <QMouseEvent>

#include "platform/ui/window_definition.h"

namespace platform::ui {
namespace {

// Joins the held keys into one number: Ctrl with Alt gives 1 | 4 = 5, and no key gives 0.
int32_t modifier_bits(Qt::KeyboardModifiers modifiers) {
  int32_t bits = 0;
  if (modifiers & Qt::ControlModifier) bits |= kModifierControl;
  if (modifiers & Qt::ShiftModifier) bits |= kModifierShift;
  if (modifiers & Qt::AltModifier) bits |= kModifierAlt;
  return bits;
}

}  // namespace

PictureBoxWidget::PictureBoxWidget(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureBoxWidget::mousePressEvent(QMouseEvent* event) {
  // Without a handler even a left press takes QLabel's own path, so setting none leaves the box an
  // ordinary label.
  if (event->button() != Qt::LeftButton || !on_left_pressed_) {
    QLabel::mousePressEvent(event);
    return;
  }
  // Accepting the event keeps a handled press from reaching the parent widget as well.
  event->accept();
  const QPoint at = event->position().toPoint();
  on_left_pressed_(at.x(), at.y(), modifier_bits(event->modifiers()));
}

}  // namespace platform::ui
