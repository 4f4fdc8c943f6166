// The main window's life, the message loop and opening a web address.
#include "platform/ui/window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QUrl>

#include "platform/ui/gbk_qstring.h"
#include "platform/ui/main_window.h"

namespace platform::ui {
namespace {

QPointer<MainWindow> newest_window;

}  // namespace

Window::Window(const WindowDefinition& definition)
    : widget_(std::make_unique<MainWindow>(definition)) {
  newest_window = widget_.get();
  if (definition.on_created) definition.on_created();
  widget_->show();
}

Window::~Window() = default;

bool Window::is_closed() const { return widget_->is_closed(); }

int run_message_loop(const Window& window) {
  if (window.is_closed()) return 0;
  // Quitting marks every running loop, nested ones too, so the outermost returns as soon as the
  // handler that closed the window has unwound.
  QObject::connect(window.widget(), &MainWindow::closed, qApp, [] { QCoreApplication::exit(0); });
  return QApplication::exec();
}

void close_main_window() {
  if (newest_window) newest_window->close();
}

bool main_window_closed() { return newest_window && newest_window->is_closed(); }

void open_web_address(const std::string& address) {
  QDesktopServices::openUrl(QUrl(qstring_from_gbk(address)));
}

}  // namespace platform::ui
