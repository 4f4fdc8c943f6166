// The thread calls and the message wait, with and without a Qt application object.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "platform/corelib/system_ops.h"
#include "platform/threads/threads.h"
#include "support/core_application.h"
#include "support/watchdog.h"

namespace platform::threads {
namespace {

namespace corelib = platform::corelib;

// The thread's parameter: an atomic flag it waits for, or null to end at once.
uint32_t wait_for_flag(void* parameter) {
  // The flag stays the caller's and must outlive the thread's last look at it.
  auto* release = static_cast<std::atomic<bool>*>(parameter);
  while (release && !*release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return 0;
}

// Ends only once a stop is requested for it, so a test has to ask before it waits with INFINITE.
uint32_t run_until_stopped(void*) {
  while (!stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return 0;
}

class Threads : public testing::Test {
 protected:
  // Each test gets a fresh fixture and so its own 30 seconds; the waits with INFINITE rely on this
  // to end a hang.
  testing_support::Watchdog watchdog_{std::chrono::seconds(30)};
};

TEST_F(Threads, WaitGivesTheEndOfTheThreadOrTheTimeOut) {
  HANDLE done = CreateThread(nullptr, 0, wait_for_flag, nullptr, 0, nullptr);
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &done, false, INFINITE, QS_ALLEVENTS), WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(done));

  std::atomic<bool> release{false};
  HANDLE held = CreateThread(nullptr, 0, wait_for_flag, &release, 0, nullptr);
  // The flag is still false, so the thread cannot have ended: a short wait and a mere poll with 0
  // must both time out.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &held, false, 50, QS_ALLEVENTS), WAIT_TIMEOUT);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &held, false, 0, QS_ALLEVENTS), WAIT_TIMEOUT);
  release = true;
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &held, false, INFINITE, QS_ALLEVENTS), WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(held));
}

TEST_F(Threads, WaitFailsWithoutAValidHandle) {
  HANDLE none = nullptr;
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &none, false, 1000, QS_ALLEVENTS), WAIT_FAILED);
  HANDLE thread = CreateThread(nullptr, 0, wait_for_flag, nullptr, 0, nullptr);
  HANDLE two[] = {thread, thread};
  // Two handles are refused, although the thread's handle works when waited for alone.
  EXPECT_EQ(MsgWaitForMultipleObjects(2, two, false, 1000, QS_ALLEVENTS), WAIT_FAILED);
  EXPECT_TRUE(CloseHandle(thread));
  // The variable keeps its old value after the close; both the wait and a second close must
  // recognise it as no longer valid.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &thread, false, 1000, QS_ALLEVENTS), WAIT_FAILED);
  EXPECT_FALSE(CloseHandle(thread));
}

TEST_F(Threads, StopIsAskedNotForced) {
  EXPECT_FALSE(stop_requested());
  HANDLE thread = CreateThread(nullptr, 0, run_until_stopped, nullptr, 0, nullptr);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &thread, false, 20, QS_ALLEVENTS), WAIT_TIMEOUT);
  EXPECT_TRUE(request_stop(thread));
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &thread, false, INFINITE, QS_ALLEVENTS), WAIT_OBJECT_0);
  // The handle is still open, but the thread has ended, so there is nothing left to ask.
  EXPECT_FALSE(request_stop(thread));
  EXPECT_TRUE(CloseHandle(thread));
  // The request belonged to the other thread; the test's own thread never sees it.
  EXPECT_FALSE(stop_requested());
}

TEST_F(Threads, ClosingTheHandleOfARunningThreadLeavesItRunning) {
  std::promise<void> ended;
  std::atomic<bool> release{false};
  // On the heap because the thread takes it over and deletes it when done.
  auto* parameter = new std::pair<std::atomic<bool>*, std::promise<void>*>(&release, &ended);
  HANDLE thread = CreateThread(
      nullptr, 0,
      [](void* p) -> uint32_t {
        auto* both = static_cast<std::pair<std::atomic<bool>*, std::promise<void>*>*>(p);
        wait_for_flag(both->first);
        both->second->set_value();
        delete both;
        return 0;
      },
      parameter, 0, nullptr);
  // `release` is still false here, so the handle is certainly closed while the thread runs.
  EXPECT_TRUE(CloseHandle(thread));
  release = true;
  // With the handle gone, the promise is what shows that the thread ran on to its end.
  ended.get_future().wait();
}

// A thread stuck where no stop request reaches it, as one behind a name lookup that never
// answers: ending the process does not wait for it.
TEST_F(Threads, EndingTheProcessLeavesAThreadThatNeverEndsBehind) {
  // This style runs the test binary anew for the child instead of only forking, which matters
  // because the watchdog's thread is already running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        HANDLE stuck = CreateThread(
            nullptr, 0,
            [](void*) -> uint32_t {
              // Never looks at stop_requested, so the request below cannot end it.
              for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
            },
            nullptr, 0, nullptr);
        request_stop(stuck);
        CloseHandle(stuck);
        corelib::end_process(0);
      },
      testing::ExitedWithCode(0), "");
}

class ThreadsInQt : public Threads {
 protected:
  // Built after the base's watchdog and destroyed before it, so a hang in starting or ending the
  // application is caught too.
  testing_support::CoreApplication app_{"threads"};
};

TEST_F(ThreadsInQt, EndOfTheThreadWakesTheEventLoop) {
  std::atomic<bool> release{false};
  HANDLE thread = CreateThread(nullptr, 0, wait_for_flag, &release, 0, nullptr);
  // Another thread has to set the flag, since the test's own thread is inside the wait by then.
  std::thread releaser([&release] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    release = true;
  });
  // Without the wake-up this would sleep for good and the watchdog would end the test.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &thread, false, INFINITE, QS_ALLEVENTS), WAIT_OBJECT_0);
  releaser.join();
  EXPECT_TRUE(CloseHandle(thread));
}

TEST_F(ThreadsInQt, ArrivingEventsAreDispatchedInsideTheWait) {
  std::atomic<bool> release{false};
  HANDLE thread = CreateThread(nullptr, 0, wait_for_flag, &release, 0, nullptr);
  bool handled = false;
  QTimer::singleShot(20, [&handled] { handled = true; });
  // WAIT_OBJECT_0 plus the number of handles, here 1, reports events rather than the end of a
  // thread. `thread` is still held by its flag, so the timer at 20 ms is what ends the wait.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &thread, false, INFINITE, QS_ALLEVENTS),
            WAIT_OBJECT_0 + 1);
  EXPECT_TRUE(handled);

  int posted = 0;
  std::thread poster([&posted] {
    // Called from a thread other than the application object's, the function is queued, so the
    // count goes up inside the wait and not on `poster`.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&posted] { ++posted; });
  });
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &thread, false, INFINITE, QS_ALLEVENTS),
            WAIT_OBJECT_0 + 1);
  poster.join();
  EXPECT_EQ(posted, 1);

  // Events already dispatched are not reported again: with nothing new the wait runs out its 30
  // ms.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &thread, false, 30, QS_ALLEVENTS), WAIT_TIMEOUT);
  release = true;
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &thread, false, INFINITE, QS_ALLEVENTS), WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(thread));
}

}  // namespace
}  // namespace platform::threads
