// Allocations that fail, as they do where the memory left is small: on a fetch's worker the fetch
// fails, in a refresh that refresh ends, and the program goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "net/fetch_record.h"
#include "net/fetch_worker.h"
#include "platform/corelib/text_ops.h"
#include "support/fixtures.h"
#include "support/loopback_server.h"
#include "support/sample_market.h"
#include "support/watchdog.h"
#include "support/window_probe.h"

namespace {

// On the thread that sets it, every allocation of more bytes than this fails; 0: none does.
thread_local std::size_t most_allocated = 0;

void* allocate(std::size_t size) {
  if (most_allocated != 0 && size > most_allocated) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

void* allocate_or_throw(std::size_t size) {
  if (void* p = allocate(size)) return p;
  throw std::bad_alloc();
}

// The limit holds for what the thread does while the guard lives.
class AllocationLimit {
 public:
  explicit AllocationLimit(std::size_t most) { most_allocated = most; }
  ~AllocationLimit() { most_allocated = 0; }
  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;
};

}  // namespace

// The whole set, so that every allocation and release of the program pairs malloc with free.
void* operator new(std::size_t size) { return allocate_or_throw(size); }
void* operator new[](std::size_t size) { return allocate_or_throw(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace monitor {
namespace {

using testing_support::LoopbackServer;
namespace probe = testing_support;

constexpr std::size_t kLimit = 16 << 20;
// A reply whose body outgrows the limit as it is read or copied.
const std::string kLongBody(20 << 20, 'x');

class AllocationFailure : public testing::Test {
 protected:
  testing_support::Watchdog watchdog_{std::chrono::seconds(60)};
};

// The worker runs on the test's thread here, so that the limit holds for it.
TEST_F(AllocationFailure, OnTheWorkerTheFetchFailsAndItsConnectionCloses) {
  LoopbackServer server(
      [](const testing_support::ReceivedRequest&) {
        return testing_support::http_response("200 OK", {}, kLongBody);
      },
      LoopbackServer::Tls::none, LoopbackServer::Hold::after_answer);
  uint32_t id = open_record_buffer();
  record_buffer(id)->content = {"http://127.0.0.1:" + std::to_string(server.port()) + "/long",
                                "GET",
                                "",
                                "",
                                "",
                                "",
                                platform::corelib::flag_text(true)};
  {
    AllocationLimit limit(kLimit);
    fetch_thread_entry(reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
  }
  // Nothing written back: the fetch gives the empty body.
  EXPECT_TRUE(record_buffer(id)->content.empty());
  release_record_buffer(id);
  server.wait_for_unanswered_close();
}

TEST_F(AllocationFailure, InARefreshThatRefreshEndsAndTheClickGoesOn) {
  probe::open_test_window();
  testing_support::SampleMarket market(
      [](int) { return kLongBody; },
      [](int) { return testing_support::read_fixture("replies/market_overview_20.json"); },
      [](int) { return testing_support::read_fixture("replies/top_five.json"); });
  {
    AllocationLimit limit(kLimit);
    probe::click_refresh_button();
  }
  EXPECT_EQ(probe::label_caption(), "透明标签"_gbk);
  EXPECT_EQ(probe::report_rows().size(), 20u);
  EXPECT_EQ(probe::list_box_items().size(), 21u);
  probe::destroy_test_window();
}

}  // namespace
}  // namespace monitor
