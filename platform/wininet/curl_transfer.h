// One curl transfer driven step by step: the reply's head at the send, its body as it is read.
#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform::wininet {

struct ConnectionCache;

using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

class Transfer {
 public:
  // Takes a configured easy handle and the lists its options point to; the transfer sets the
  // handle's write and header functions itself.
  Transfer(CURL* easy, std::vector<HeaderList> lists);
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  // Drives the exchange until the final response's body begins or the exchange ends, and gives
  // that response's status code (0: no response came). Redirects are followed before that.
  long receive_head();

  // Copies up to `size` further body bytes into `buffer` and gives their count: fewer only at
  // the end of the body, or where the exchange broke off.
  std::size_t read(char* buffer, std::size_t size);

  // The last response's status line and header lines (with its trailer lines, once read), each
  // ended by CR LF.
  const std::string& header_block() const { return header_block_; }

 private:
  static std::size_t take_body(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t take_header(char* data, std::size_t size, std::size_t count, void* self);
  template <typename Enough>
  void drive(Enough enough);
  std::size_t take_pending(char* buffer, std::size_t size);

  ConnectionCache* connections_ = nullptr;
  CURL* easy_;
  std::vector<HeaderList> lists_;
  bool body_started_ = false;
  bool done_ = false;
  bool paused_ = false;
  std::string header_block_;
  // The reader's buffer while a read drives the exchange; what does not fit waits in pending_.
  char* out_ = nullptr;
  std::size_t room_ = 0;
  std::string pending_;
  std::size_t pending_at_ = 0;
};

}  // namespace platform::wininet
