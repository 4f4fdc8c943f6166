// The request and reply record of a fetch, and the buffers that carry it between two threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "text/text.h"

namespace monitor {

// Seven byte strings; the same field carries part of the request out and part of the reply back.
using FetchRecord = std::vector<ByteString>;

enum FetchField : std::size_t {
  kUrlOrBody,        // the completed URL; the reply body
  kMethodOrCookies,  // "GET" or "POST"; the cookie collection
  kProxy,
  kHeaders,               // the caller's extra header lines
  kBody,                  // the request body
  kCookiesOrHeaderBlock,  // the caller's cookies; the raw response header block
  kFollowRedirects,       // "真" to follow
  kFetchFields
};

// A record buffer belongs to everyone who holds it: the fetch and its worker each keep a share,
// so a worker abandoned after a time-out writes only into a buffer that nobody reads any more.
// The record is moved in and out whole, so a long reply body is never copied on the way.
struct RecordBuffer {
  FetchRecord content;
};

// A new, empty buffer and its number; the numbers count up from 1.
uint32_t open_record_buffer();
// Null once the buffer has been released.
std::shared_ptr<RecordBuffer> record_buffer(uint32_t id);
void release_record_buffer(uint32_t id);

}  // namespace monitor
