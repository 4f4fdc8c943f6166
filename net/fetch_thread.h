// Starting and ending the fetch's worker thread.
#pragma once

#include <cstdint>

#include "platform/threads/threads.h"

namespace monitor {

// A new thread running `procedure(parameter)` at once; its identifier is not kept.
platform::threads::HANDLE start_thread(platform::threads::LPTHREAD_START_ROUTINE procedure,
                                       uint32_t parameter);

// Ends a thread that still runs by asking it to stop: it gives up its exchange soon and, owning
// everything it touches, ends harmlessly on its own. Nothing for a thread that has ended.
bool kill_thread(platform::threads::HANDLE thread);

}  // namespace monitor
