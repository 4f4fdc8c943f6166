// Windows threads and the message wait, as the web fetch uses them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::threads {

using HANDLE = void*;
using LPTHREAD_START_ROUTINE = uint32_t (*)(void* parameter);

constexpr uint32_t WAIT_OBJECT_0 = 0;
constexpr uint32_t WAIT_TIMEOUT = 0x102;
constexpr uint32_t WAIT_FAILED = 0xFFFFFFFF;
constexpr uint32_t INFINITE = 0xFFFFFFFF;
constexpr uint32_t QS_ALLEVENTS = 0x04BF;

// Starts `start(parameter)` at once on a new thread. Security attributes, stack size and creation
// flags are accepted as the program passes them (null, 0, 0) and otherwise ignored; `thread_id`,
// when given, receives a number unique to the thread. Null when no thread can be started.
HANDLE CreateThread(void* security, std::size_t stack_size, LPTHREAD_START_ROUTINE start,
                    void* parameter, uint32_t flags, uint32_t* thread_id);

// Releases the handle. A thread still running goes on and is joined after it has ended. A process
// that returns from main (a test) joins the rest at exit, so nothing they hold is torn down under
// them; the program ends through _Exit and leaves them behind.
bool CloseHandle(HANDLE handle);

// Waits for the one thread of `handles` to end, for new window input in the calling thread or
// for `milliseconds` to pass. Gives WAIT_OBJECT_0 when the thread has ended, WAIT_OBJECT_0 + 1
// when window events arrived, WAIT_TIMEOUT, or WAIT_FAILED for a count other than 1 or an
// invalid handle. On a thread that runs a Qt event dispatcher the wait sleeps inside it and
// dispatches the events that arrive before it gives WAIT_OBJECT_0 + 1 (any pass of the
// dispatcher that handled something counts, a wake-up from another thread among them); elsewhere
// there is no window input to wait for. Every input kind is watched, whatever `wake_mask` says.
uint32_t MsgWaitForMultipleObjects(uint32_t count, const HANDLE* handles, bool wait_all,
                                   uint32_t milliseconds, uint32_t wake_mask);

// Asks the thread to stop, in place of forcing it off: the calls of this layer that can block
// (the Internet transfer among them) see it through stop_requested() and give up soon. False
// for an invalid handle or a thread that has already ended.
bool request_stop(HANDLE handle);

// True on a thread that has been asked to stop.
bool stop_requested();

}  // namespace platform::threads
