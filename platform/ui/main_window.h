// The main window built from its definition: menu bar, client area and controls.
#pragma once

#include <QMainWindow>

#include "platform/ui/window_definition.h"

namespace platform::ui {

// Closing hides the window and marks it closed; it is destroyed only by its owner, after the
// message loop, so code still running inside a nested loop never loses its widgets.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(const WindowDefinition& definition);

  bool is_closed() const { return closed_; }

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_menu(const std::vector<MenuEntry>& menu);
  void build_control(const ControlDefinition& control);

  bool closed_ = false;
};

}  // namespace platform::ui
