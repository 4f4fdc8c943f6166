// The start routine: opens the window, runs the loop, and ends with exit code 0 on 退出软件.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "app/handlers.h"
#include "app/program_entry.h"
#include "support/watchdog.h"

namespace monitor {
namespace {

int loop_rounds_before_quit = 0;

// Runs as soon as program_entry has made the application: quits from the running loop.
void choose_quit_once_the_loop_runs() {
  QTimer::singleShot(0, [] {
    ++loop_rounds_before_quit;
    on_quit_menu();
  });
}

Q_COREAPP_STARTUP_FUNCTION(choose_quit_once_the_loop_runs)

TEST(ProgramEntry, QuitItemEndsTheProgramWithExitCodeZero) {
  testing_support::Watchdog watchdog(std::chrono::seconds(30));
  EXPECT_EQ(program_entry(), 0);
  EXPECT_EQ(loop_rounds_before_quit, 1);
}

}  // namespace
}  // namespace monitor
