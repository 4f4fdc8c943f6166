// The tick count and the processing of pending window events.
#pragma once

#include <cstdint>

namespace platform::corelib {

// Milliseconds since an arbitrary fixed moment (the system's start), as the low 32 bits of the
// count read as a signed number: it turns negative after about 24.8 days.
int32_t tick_count();

// Runs the handlers of every event pending for the calling thread, when an application object
// exists; otherwise there are no window events and it does nothing.
void process_pending_events();

}  // namespace platform::corelib
