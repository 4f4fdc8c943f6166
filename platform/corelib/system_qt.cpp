// The tick count over the monotonic clock, pending events through Qt, the end through _Exit.
#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/corelib/system_ops.h"

namespace platform::corelib {

int32_t tick_count() {
  auto since_start = std::chrono::steady_clock::now().time_since_epoch();
  auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count();
  return static_cast<int32_t>(static_cast<uint32_t>(milliseconds));
}

void process_pending_events() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void end_process(int32_t exit_code) {
  std::fflush(nullptr);
  std::_Exit(exit_code);
}

}  // namespace platform::corelib
