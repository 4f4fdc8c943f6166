// Starting and ending the fetch's worker thread.
#include "net/fetch_thread.h"

namespace monitor {
namespace threads = platform::threads;

threads::HANDLE start_thread(threads::LPTHREAD_START_ROUTINE procedure, uint32_t parameter) {
  void* argument = reinterpret_cast<void*>(static_cast<uintptr_t>(parameter));
  return threads::CreateThread(nullptr, 0, procedure, argument, 0, nullptr);
}

// A thread forced off in the middle could leave a lock of the HTTP client or of the allocator
// held; asking it to stop cannot.
bool kill_thread(threads::HANDLE thread) { return threads::request_stop(thread); }

}  // namespace monitor
