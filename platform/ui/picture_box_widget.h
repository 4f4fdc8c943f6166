// A picture box: shows a picture at its own size, holds child controls, reports left presses.
#pragma once

#include <QLabel>
#include <cstdint>
#include <functional>

namespace platform::ui {

class PictureBoxWidget : public QLabel {
  Q_OBJECT

 public:
  using PressHandler = std::function<void(int32_t x, int32_t y, int32_t modifiers)>;

  explicit PictureBoxWidget(QWidget* parent = nullptr);

  // Runs on a left-button press inside the box; other presses pass on to the parent.
  void set_left_press_handler(PressHandler handler) { on_left_pressed_ = std::move(handler); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  PressHandler on_left_pressed_;
};

}  // namespace platform::ui
