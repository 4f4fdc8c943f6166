// Started where no display can be opened, the program says so in one line and ends with status 1.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/watchdog.h"

extern char** environ;

namespace monitor {
namespace {

struct Ending {
  int status = -1;
  std::string error_output;
};

// Runs the program with this test's environment less DISPLAY, WAYLAND_DISPLAY and
// QT_QPA_PLATFORM, plus the platform named; its standard error comes back.
Ending run_without_display(const std::string& platform) {
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    const std::string name = variable.substr(0, variable.find('='));
    if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM") {
      variables.push_back(variable);
    }
  }
  variables.push_back("QT_QPA_PLATFORM=" + platform);
  std::vector<char*> environment;
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  char* arguments[] = {const_cast<char*>(MARKET_MONITOR), nullptr};

  Ending ending;
  int error_pipe[2];
  if (::pipe(error_pipe) != 0) return ending;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(error_pipe[1], STDERR_FILENO);
    ::close(error_pipe[0]);
    ::close(error_pipe[1]);
    ::execve(MARKET_MONITOR, arguments, environment.data());
    ::_exit(127);
  }
  ::close(error_pipe[1]);
  char buffer[4096];
  for (ssize_t n; (n = ::read(error_pipe[0], buffer, sizeof buffer)) > 0;) {
    ending.error_output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(error_pipe[0]);
  ::waitpid(pid, &ending.status, 0);
  return ending;
}

TEST(NoDisplay, StartEndsWithOneLineAndStatusOne) {
  testing_support::Watchdog watchdog(std::chrono::seconds(60));
  // The X11 plugin with no display named, and a plugin that does not exist.
  for (const char* platform : {"xcb", "no-such-platform"}) {
    SCOPED_TRACE(platform);
    const Ending ending = run_without_display(platform);
    ASSERT_TRUE(WIFEXITED(ending.status)) << "ended by signal " << WTERMSIG(ending.status);
    EXPECT_EQ(WEXITSTATUS(ending.status), 1);
    EXPECT_EQ(ending.error_output, "market-monitor: no display could be opened\n");
  }
}

}  // namespace
}  // namespace monitor
