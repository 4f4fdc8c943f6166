// Drives the demo build by lines on its standard input: "click" clicks 按钮1, "quit" chooses
// 退出软件.
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QSocketNotifier>
#include <string>

namespace {

QMainWindow* main_window() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<QMainWindow*>(widget)) return window;
  }
  return nullptr;
}

// Queued, so that the notifier returns at once and the next line is read while a fetch waits.
void obey(const std::string& line) {
  QMainWindow* window = main_window();
  if (window == nullptr) return;
  if (line == "click") {
    auto* button = window->findChild<QPushButton*>(QStringLiteral("按钮1"));
    QMetaObject::invokeMethod(button, &QPushButton::click, Qt::QueuedConnection);
  }
  if (line == "quit") {
    for (QAction* action : window->findChildren<QAction*>()) {
      if (action->text() == QStringLiteral("退出软件")) {
        QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
      }
    }
  }
}

void read_lines_from_the_loop() {
  auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, [notifier] {
    static std::string pending;
    char buffer[256];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
      notifier->setEnabled(false);
      return;
    }
    pending.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
      obey(pending.substr(0, end));
      pending.erase(0, end + 1);
    }
  });
}

Q_COREAPP_STARTUP_FUNCTION(read_lines_from_the_loop)

}  // namespace
