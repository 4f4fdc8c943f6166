// The worker of a fetch: the whole HTTP exchange of one record, on its own thread.
#pragma once

#include <cstdint>

namespace monitor {

// Reads the record of buffer `buffer_id`, performs its exchange and writes the reply back into
// the buffer; nothing when the buffer has been released already.
void fetch_worker(uint32_t buffer_id);

// The worker thread's procedure: its parameter is the buffer number.
uint32_t fetch_thread_entry(void* parameter);

}  // namespace monitor
