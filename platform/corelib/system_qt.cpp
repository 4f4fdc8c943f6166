// The tick count over the monotonic clock, and pending events through Qt.
#include <QCoreApplication>

#include <chrono>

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

}  // namespace platform::corelib
