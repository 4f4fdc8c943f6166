// The record's serialised form (each field as a 4-byte little-endian length and its bytes) and
// the table of open record buffers.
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
  static Buffers* all = new Buffers;
  return *all;
}

}  // namespace

ByteString write_record(const FetchRecord& record) {
  ByteString bytes;
  for (const ByteString& field : record) {
    auto size = static_cast<uint32_t>(field.size());
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((size >> shift) & 0xFF);
    bytes += field;
  }
  return bytes;
}

std::optional<FetchRecord> read_record(const ByteString& bytes) {
  FetchRecord record;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at < 4) return std::nullopt;
    uint32_t size = 0;
    for (int i = 0; i < 4; ++i)
      size |= uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    at += 4;
    if (bytes.size() - at < size) return std::nullopt;
    record.push_back(bytes.substr(at, size));
    at += size;
  }
  return record;
}

uint32_t open_record_buffer() {
  std::lock_guard lock(buffers().mutex);
  if (++buffers().last_id == 0) ++buffers().last_id;
  buffers().open.emplace(buffers().last_id, std::make_shared<RecordBuffer>());
  return buffers().last_id;
}

std::shared_ptr<RecordBuffer> record_buffer(uint32_t id) {
  std::lock_guard lock(buffers().mutex);
  auto found = buffers().open.find(id);
  return found == buffers().open.end() ? nullptr : found->second;
}

void release_record_buffer(uint32_t id) {
  std::lock_guard lock(buffers().mutex);
  buffers().open.erase(id);
}

}  // namespace monitor
