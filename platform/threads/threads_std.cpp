// Threads over std::thread, and a wait that sleeps in the Qt event dispatcher when there is one.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/threads/threads.h"

namespace platform::threads {
namespace {

using Clock = std::chrono::steady_clock;

struct ThreadState {
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable ended_signal;
  bool ended = false;
  // The dispatcher of a thread that waits for this one inside its event loop; woken at the end.
  QAbstractEventDispatcher* waiting_dispatcher = nullptr;
  std::thread thread;
};

thread_local ThreadState* current_thread = nullptr;

bool has_ended(ThreadState& state) {
  std::lock_guard lock(state.mutex);
  return state.ended;
}

// The open handles; a handle not found here is invalid. Never destroyed, so that threads whose
// handle is still open at exit are left alone.
struct Handles {
  std::mutex mutex;
  std::unordered_map<HANDLE, std::shared_ptr<ThreadState>> open;
};

Handles& handles() {
  static Handles* all = new Handles;
  return *all;
}

std::shared_ptr<ThreadState> find_open(HANDLE handle) {
  std::lock_guard lock(handles().mutex);
  auto found = handles().open.find(handle);
  return found == handles().open.end() ? nullptr : found->second;
}

// Threads whose handle was closed while they still ran. Each is joined, once it has ended, when a
// further thread is left here. The rest are joined when this is destroyed at exit, which only a
// process that returns from main reaches (the tests; the program ends through _Exit): they have
// been asked to stop by then and give up soon.
class Abandoned {
 public:
  ~Abandoned() {
    for (auto& state : threads_) state->thread.join();
  }

  void add(std::shared_ptr<ThreadState> state) {
    std::lock_guard lock(mutex_);
    std::erase_if(threads_, [](const std::shared_ptr<ThreadState>& old) {
      if (!has_ended(*old)) return false;
      old->thread.join();
      return true;
    });
    threads_.push_back(std::move(state));
  }

 private:
  std::mutex mutex_;
  std::vector<std::shared_ptr<ThreadState>> threads_;
};

Abandoned& abandoned() {
  static Abandoned all;
  return all;
}

void run(std::shared_ptr<ThreadState> state, LPTHREAD_START_ROUTINE start, void* parameter) {
  current_thread = state.get();
  start(parameter);
  std::lock_guard lock(state->mutex);
  state->ended = true;
  state->ended_signal.notify_all();
  if (state->waiting_dispatcher) state->waiting_dispatcher->wakeUp();
}

uint32_t wait_plain(ThreadState& state, std::optional<Clock::time_point> deadline) {
  std::unique_lock lock(state.mutex);
  auto ended = [&state] { return state.ended; };
  if (!deadline) {
    state.ended_signal.wait(lock, ended);
    return WAIT_OBJECT_0;
  }
  return state.ended_signal.wait_until(lock, *deadline, ended) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

int timer_interval(Clock::time_point deadline) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<decltype(left)>(left, 0, INT_MAX));
}

// Sleeps in the dispatcher until the thread's end wakes it, events arrive or the deadline passes.
// The wait's own timer only wakes it; it does not count as window input.
uint32_t wait_dispatching(ThreadState& state, QAbstractEventDispatcher& dispatcher,
                          std::optional<Clock::time_point> deadline) {
  {
    std::lock_guard lock(state.mutex);
    if (state.ended) return WAIT_OBJECT_0;
    state.waiting_dispatcher = &dispatcher;
  }
  QTimer timer;
  timer.setSingleShot(true);
  timer.setTimerType(Qt::PreciseTimer);
  bool timer_fired = false;
  QObject::connect(&timer, &QTimer::timeout, [&timer_fired] { timer_fired = true; });
  uint32_t result = WAIT_TIMEOUT;
  while (!deadline || Clock::now() < *deadline) {
    if (deadline && !timer.isActive()) timer.start(timer_interval(*deadline));
    timer_fired = false;
    bool processed =
        dispatcher.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (has_ended(state)) {
      result = WAIT_OBJECT_0;
      break;
    }
    if (processed && !timer_fired) {
      result = WAIT_OBJECT_0 + 1;
      break;
    }
  }
  std::lock_guard lock(state.mutex);
  state.waiting_dispatcher = nullptr;
  return state.ended ? WAIT_OBJECT_0 : result;
}

}  // namespace

HANDLE CreateThread(void*, std::size_t, LPTHREAD_START_ROUTINE start, void* parameter, uint32_t,
                    uint32_t* thread_id) {
  static std::atomic<uint32_t> last_id{0};
  auto state = std::make_shared<ThreadState>();
  try {
    state->thread = std::thread(run, state, start, parameter);
  } catch (const std::system_error&) {
    return nullptr;
  }
  if (thread_id) *thread_id = ++last_id;
  std::lock_guard lock(handles().mutex);
  handles().open.emplace(state.get(), state);
  return state.get();
}

bool CloseHandle(HANDLE handle) {
  std::shared_ptr<ThreadState> state;
  {
    std::lock_guard lock(handles().mutex);
    auto found = handles().open.find(handle);
    if (found == handles().open.end()) return false;
    state = std::move(found->second);
    handles().open.erase(found);
  }
  if (has_ended(*state)) {
    state->thread.join();
  } else {
    abandoned().add(std::move(state));
  }
  return true;
}

uint32_t MsgWaitForMultipleObjects(uint32_t count, const HANDLE* handles, bool,
                                   uint32_t milliseconds, uint32_t) {
  if (count != 1 || handles == nullptr) return WAIT_FAILED;
  std::shared_ptr<ThreadState> state = find_open(handles[0]);
  if (!state) return WAIT_FAILED;
  std::optional<Clock::time_point> deadline;
  if (milliseconds != INFINITE) deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  QAbstractEventDispatcher* dispatcher =
      QCoreApplication::instance() ? QAbstractEventDispatcher::instance() : nullptr;
  return dispatcher ? wait_dispatching(*state, *dispatcher, deadline)
                    : wait_plain(*state, deadline);
}

bool request_stop(HANDLE handle) {
  std::shared_ptr<ThreadState> state = find_open(handle);
  if (!state) return false;
  std::lock_guard lock(state->mutex);
  if (state->ended) return false;
  state->stop = true;
  return true;
}

bool stop_requested() { return current_thread && current_thread->stop; }

}  // namespace platform::threads
