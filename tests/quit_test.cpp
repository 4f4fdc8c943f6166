// Quitting the program while its fetches stall, seen from outside: the program is started with
// its API host routed to a loopback service that never answers.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "support/loopback_server.h"
#include "support/stalled_server.h"
#include "support/watchdog.h"

namespace monitor {
namespace {

using Clock = std::chrono::steady_clock;

// The driven program, its standard input a pipe of ours.
class Program {
 public:
  explicit Program(int port) {
    int input[2];
    if (::pipe2(input, O_CLOEXEC) != 0) return;
    const std::string port_text = std::to_string(port);
    const std::string ca = testing_support::test_ca_file();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(input[0], STDIN_FILENO);
      ::execl(DRIVEN_PROGRAM, DRIVEN_PROGRAM, port_text.c_str(), ca.c_str(), nullptr);
      ::_exit(127);
    }
    ::close(input[0]);
    input_ = input[1];
  }
  ~Program() {
    if (pid_ > 0 && !exit_status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (input_ >= 0) ::close(input_);
  }

  void say(const std::string& line) {
    const std::string bytes = line + "\n";
    ASSERT_EQ(::write(input_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // The exit status once the program has ended within `limit`, else nullopt.
  std::optional<int> wait_for_end(Clock::duration limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    for (;;) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) return exit_status_ = status;
      if (Clock::now() >= deadline) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  std::optional<int> exit_status_;
};

// Two stalled fetches, the second in a refresh nested in the first: the quit ends both waits,
// the program sends nothing more and ends well before any fetch would have run out of time.
TEST(Quit, DuringStalledFetchesEndsTheProgramAtOnceAndSendsNothingMore) {
  testing_support::Watchdog watchdog(std::chrono::seconds(60));
  testing_support::StalledServer service;
  Program program(service.port());
  program.say("click");
  ASSERT_TRUE(service.wait_for_connections(1, std::chrono::seconds(20)));
  program.say("click");
  ASSERT_TRUE(service.wait_for_connections(2, std::chrono::seconds(20)));

  program.say("quit");
  const std::optional<int> status = program.wait_for_end(std::chrono::seconds(1));
  ASSERT_TRUE(status) << "still running a second after the quit";
  EXPECT_TRUE(WIFEXITED(*status)) << "signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_EQ(service.connections(), 2);
}

}  // namespace
}  // namespace monitor
