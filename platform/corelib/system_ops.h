// The tick count, the processing of pending window events and the end of the process.
#pragma once

#include <cstdint>

namespace platform::corelib {

// Milliseconds since an arbitrary fixed moment (the system's start), as the low 32 bits of the
// count read as a signed number: it turns negative after about 24.8 days.
int32_t tick_count();

// Runs the handlers of every event pending for the calling thread, when an application object
// exists; otherwise there are no window events and it does nothing.
void process_pending_events();

// Ends the process at once with the exit code, once what the C library buffers is written out.
// Neither threads still running (a fetch's worker abandoned behind a name lookup that never
// answers, say) nor the exit handlers that would tear down what they use are waited for.
[[noreturn]] void end_process(int32_t exit_code);

}  // namespace platform::corelib
