// The application object: made with no command line; where it can open no display, the process
// ends with one line and exit status 1.
#include "platform/ui/window.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform::ui {
namespace {

// QApplication keeps references to these for its whole life.
int argument_count = 1;
char program_name[] = "market-monitor";
char* arguments[] = {program_name, nullptr};

// A message that Qt gave while the application was being made, with copies of what its context
// names; a null name stays null, since Qt prints an empty one differently.
struct HeldMessage {
  QtMsgType type;
  QByteArray file;
  int line;
  QByteArray function;
  QByteArray category;
  QString text;
};

// Threads that the platform plugin starts may give messages too.
std::mutex held_lock;
QList<HeldMessage> held;

const char* name_or_null(const QByteArray& name) {
  return name.isNull() ? nullptr : name.constData();
}

// Where no platform plugin opens, Qt warns about each it tried, then gives a fatal message and
// aborts once the handler returns; that is the fatal message Qt has while the application is
// made. So the warnings wait until the start is known to have worked, and the fatal message ends
// the process at once: the half-made application is not torn down.
void hold_message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s: no display could be opened\n", program_name);
    std::_Exit(1);
  }
  const std::lock_guard lock(held_lock);
  held.append({type, context.file, context.line, context.function, context.category, text});
}

std::unique_ptr<QApplication> start_application() {
  const QtMessageHandler previous = qInstallMessageHandler(hold_message);
  auto application = std::make_unique<QApplication>(argument_count, arguments);
  qInstallMessageHandler(previous);
  const std::lock_guard lock(held_lock);
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(name_or_null(message.file), message.line,
                                     name_or_null(message.function),
                                     name_or_null(message.category));
    qt_message_output(message.type, context, message.text);
  }
  held.clear();
  return application;
}

}  // namespace

Application::Application() : application_(start_application()) {
  // The loop ends with the main window, not with whichever window happens to close last.
  QApplication::setQuitOnLastWindowClosed(false);
}

Application::~Application() = default;

}  // namespace platform::ui
