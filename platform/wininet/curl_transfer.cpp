// A curl transfer on a multi handle of the pool, advanced only as far as its reader needs.
#include "platform/wininet/curl_transfer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/threads/threads.h"
#include "platform/wininet/connection_pool.h"

namespace platform::wininet {
namespace {

// How long one wait for the sockets may last: the transfer's progress check (and with it a
// request to stop the thread) runs at least this often.
constexpr int kLongestWaitMs = 1000;

// Body bytes kept ahead of the reader before the transfer pauses, so that a long body waits on
// the wire and not in memory. curl hands a paused piece over again once the transfer goes on.
constexpr std::size_t kMostKept = 1 << 20;

}  // namespace

Transfer::Transfer(CURL* easy, std::vector<HeaderList> lists)
    : connections_(take_connections()), easy_(easy), lists_(std::move(lists)) {
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, take_body);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, take_header);
  curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
  if (connections_) open_sockets_through(easy_, *connections_);
  if (!connections_ || curl_multi_add_handle(connections_->multi, easy_) != CURLM_OK) {
    done_ = true;
  }
}

Transfer::~Transfer() {
  if (connections_) {
    curl_multi_remove_handle(connections_->multi, easy_);
    // A worker told to stop was given up by its fetch: its connection goes with it.
    if (threads::stop_requested()) {
      close_connections(connections_);
    } else {
      give_back_connections(connections_);
    }
  }
  curl_easy_cleanup(easy_);
}

long Transfer::receive_head() {
  drive([this] { return body_started_; });
  long status = 0;
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

std::size_t Transfer::read(char* buffer, std::size_t size) {
  std::size_t count = take_pending(buffer, size);
  out_ = buffer + count;
  room_ = size - count;
  if (room_ > 0 && paused_) {
    paused_ = false;
    curl_easy_pause(easy_, CURLPAUSE_CONT);
  }
  drive([this] { return room_ == 0; });
  count = size - room_;
  out_ = nullptr;
  room_ = 0;
  return count;
}

std::size_t Transfer::take_pending(char* buffer, std::size_t size) {
  std::size_t n = std::min(size, pending_.size() - pending_at_);
  if (n == 0) return 0;
  std::memcpy(buffer, pending_.data() + pending_at_, n);
  pending_at_ += n;
  if (pending_at_ == pending_.size()) {
    pending_.clear();
    pending_at_ = 0;
  }
  return n;
}

template <typename Enough>
void Transfer::drive(Enough enough) {
  while (!done_ && !enough()) {
    int running = 0;
    if (curl_multi_perform(connections_->multi, &running) != CURLM_OK) done_ = true;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(connections_->multi, &queued)) {
      if (message->msg == CURLMSG_DONE) done_ = true;
    }
    if (running == 0) done_ = true;
    if (done_ || enough()) return;
    curl_multi_poll(connections_->multi, nullptr, 0, kLongestWaitMs, nullptr);
  }
}

// Straight into the reader's buffer as far as it goes; the rest waits for the next read, and
// once enough waits, the transfer pauses until a read needs more.
std::size_t Transfer::take_body(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<Transfer*>(self);
  std::size_t n = size * count;
  transfer.body_started_ = true;
  if (transfer.room_ == 0 && transfer.pending_.size() - transfer.pending_at_ >= kMostKept) {
    transfer.paused_ = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  std::size_t direct = std::min(n, transfer.room_);
  if (direct > 0) {
    std::memcpy(transfer.out_, data, direct);
    transfer.out_ += direct;
    transfer.room_ -= direct;
  }
  // No exception may pass through curl: a failed allocation breaks the exchange off here.
  try {
    transfer.pending_.append(data + direct, n - direct);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return n;
}

// Keeps the header block of the last response: a status line starts a new one.
std::size_t Transfer::take_header(char* data, std::size_t size, std::size_t count, void* self) {
  auto& block = static_cast<Transfer*>(self)->header_block_;
  try {
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.compare(0, 5, "HTTP/") == 0) block.clear();
    if (!line.empty()) block += line + "\r\n";
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return size * count;
}

}  // namespace platform::wininet
