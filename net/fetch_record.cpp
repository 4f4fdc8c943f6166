// The table of open record buffers.
#include "net/fetch_record.h"

#include <mutex>
#include <unordered_map>

namespace monitor {
namespace {

struct Buffers {
  std::mutex mutex;
  uint32_t last_id = 0;
  std::unordered_map<uint32_t, std::shared_ptr<RecordBuffer>> open;
};

Buffers& buffers() {
  // Allocated once and never destroyed, so a worker that outlives its fetch can still lock the
  // mutex while the program exits.
  static Buffers* all = new Buffers;
  return *all;
}

}  // namespace

uint32_t open_record_buffer() {
  std::lock_guard lock(buffers().mutex);
  // Number 0 is skipped: after 4294967295 the count wraps to 0 and the second step makes it 1.
  if (++buffers().last_id == 0) ++buffers().last_id;
  buffers().open.emplace(buffers().last_id, std::make_shared<RecordBuffer>());
  return buffers().last_id;
}

std::shared_ptr<RecordBuffer> record_buffer(uint32_t id) {
  std::lock_guard lock(buffers().mutex);
  auto found = buffers().open.find(id);
  // The share is copied under the lock, so a later release drops only the table's own.
  return found == buffers().open.end() ? nullptr : found->second;
}

void release_record_buffer(uint32_t id) {
  std::lock_guard lock(buffers().mutex);
  buffers().open.erase(id);
}

}  // namespace monitor
