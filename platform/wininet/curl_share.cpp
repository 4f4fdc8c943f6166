// The curl share of the whole process, under a lock for every kind of data it holds.
#include "platform/wininet/curl_share.h"

#include <array>
#include <mutex>

namespace platform::wininet {
namespace {

struct Share {
  CURLSH* handle = nullptr;
  std::array<std::mutex, CURL_LOCK_DATA_LAST> locks;
};

void lock_share(CURL*, curl_lock_data data, curl_lock_access, void* share) {
  static_cast<Share*>(share)->locks[data].lock();
}

void unlock_share(CURL*, curl_lock_data data, void* share) {
  static_cast<Share*>(share)->locks[data].unlock();
}

// Never destroyed: an abandoned transfer may still use it at exit.
Share& share() {
  static Share* made = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    auto* share = new Share;
    share->handle = curl_share_init();
    curl_share_setopt(share->handle, CURLSHOPT_LOCKFUNC, lock_share);
    curl_share_setopt(share->handle, CURLSHOPT_UNLOCKFUNC, unlock_share);
    curl_share_setopt(share->handle, CURLSHOPT_USERDATA, share);
    curl_share_setopt(share->handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    curl_share_setopt(share->handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl_share_setopt(share->handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    return share;
  }();
  return *made;
}

// curl and its TLS library are set up before main, on one thread, so that their exit handlers are
// registered before anything that an abandoned transfer outlives at exit. In a process that
// returns from main (a test) the thread layer joins abandoned threads at exit, and must do so
// before those handlers run; the program ends through _Exit and runs neither.
[[maybe_unused]] const Share& share_at_start = share();

}  // namespace

CURLSH* process_share() { return share().handle; }

}  // namespace platform::wininet
