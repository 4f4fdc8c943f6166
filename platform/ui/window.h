// The application, the main window's life and the message loop, for code that holds no Qt type.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/window_definition.h"

class QApplication;

namespace platform::ui {

class MainWindow;

// The user-interface toolkit for this process; one exists while any window does. It is given
// no command line. Where it can open no display, the process ends at once with one line on
// standard error and exit status 1.
class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

 private:
  std::unique_ptr<QApplication> application_;
};

// The program's main window: built from its definition with its handles bound, then the created
// handler runs, then it is shown. It lives until this object goes, even after it was closed.
class Window {
 public:
  explicit Window(const WindowDefinition& definition);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool is_closed() const;
  MainWindow* widget() const { return widget_.get(); }

 private:
  std::unique_ptr<MainWindow> widget_;
};

// Runs the message loop on this thread until the window is closed; gives the loop's exit code.
int run_message_loop(const Window& window);
// Closes the most recently created main window, if it is still open.
void close_main_window();
// True while the most recently created main window exists and has been closed: the program is
// ending.
bool main_window_closed();
// Hands the address to the user's web browser; whether one opened is not examined.
void open_web_address(const std::string& address);

}  // namespace platform::ui
