// Two curl shares for the whole process, each under a lock for every kind of data it holds.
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

void make_share(Share& share, bool cookies) {
  share.handle = curl_share_init();
  curl_share_setopt(share.handle, CURLSHOPT_LOCKFUNC, lock_share);
  curl_share_setopt(share.handle, CURLSHOPT_UNLOCKFUNC, unlock_share);
  curl_share_setopt(share.handle, CURLSHOPT_USERDATA, &share);
  curl_share_setopt(share.handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
  curl_share_setopt(share.handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  if (cookies) curl_share_setopt(share.handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

// Never destroyed: an abandoned transfer may still use them at exit.
struct Shares {
  Share with_cookies, without_cookies;
};

Shares& shares() {
  static Shares* made = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    auto* both = new Shares;
    make_share(both->with_cookies, true);
    make_share(both->without_cookies, false);
    return both;
  }();
  return *made;
}

// curl and its TLS library are set up before main, on one thread, so that their exit handlers are
// registered before anything that an abandoned transfer outlives at exit (the thread layer joins
// abandoned threads at exit, and must do so before those handlers run).
[[maybe_unused]] const Shares& shares_at_start = shares();

}  // namespace

CURLSH* request_share(bool cookies) {
  return cookies ? shares().with_cookies.handle : shares().without_cookies.handle;
}

}  // namespace platform::wininet
