// The relay: per direction, one thread reads and stamps each piece, another sends it when due.
#include "delay_relay.h"

#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "support/server_connection.h"

namespace bench_support {
namespace {

using Clock = std::chrono::steady_clock;

// send may take just part of the bytes, so the loop goes on from where it stopped. MSG_NOSIGNAL
// turns a closed peer into a false result instead of a SIGPIPE that would end the benchmark.
bool send_all(int fd, const std::string& bytes) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    long n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// One direction of one connection. An empty piece stands for the end of the stream.
struct Direction {
  int from, to;
  // A reference to the relay's own value, which is how a new delay reaches connections that are
  // already open.
  const std::atomic<int>& delay_ms;
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<std::pair<Clock::time_point, std::string>> pieces;

  // Pieces leave in queue order, whatever their due times. If the delay drops from 10 to 0 ms, a
  // new piece still waits behind the older ones, so the bytes keep their order.
  void push(std::string piece) {
    Clock::time_point due = Clock::now() + std::chrono::milliseconds(delay_ms.load());
    std::lock_guard lock(mutex);
    pieces.emplace_back(due, std::move(piece));
    arrived.notify_one();
  }

  void read_side() {
    char buffer[64 * 1024];
    for (long n; (n = recv(from, buffer, sizeof buffer, 0)) > 0;) push(std::string(buffer, n));
    // The end of the stream, or a read error, is queued like data and so arrives with the same
    // delay. A successful read is never empty, so the mark cannot be confused with data.
    push({});
  }

  void send_side() {
    for (;;) {
      std::unique_lock lock(mutex);
      arrived.wait(lock, [this] { return !pieces.empty(); });
      auto [due, piece] = std::move(pieces.front());
      pieces.pop_front();
      // Unlocked before the sleep so that the reader can go on stamping arrivals; otherwise its
      // stamps would come late and the delays would add up.
      lock.unlock();
      std::this_thread::sleep_until(due);
      if (piece.empty() || !send_all(to, piece)) break;
    }
    // Closes the sending half alone, so the opposite direction can still finish its reply.
    shutdown(to, SHUT_WR);
  }
};

void relay(int client, int to_port, const std::atomic<int>& delay_ms) {
  int server = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = testing_support::loopback_address(to_port);
  if (connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    testing_support::set_no_delay(server);
    Direction up{client, server, delay_ms, {}, {}, {}};
    Direction down{server, client, delay_ms, {}, {}, {}};
    std::thread threads[] = {
        std::thread([&] { up.read_side(); }), std::thread([&] { up.send_side(); }),
        std::thread([&] { down.read_side(); }), std::thread([&] { down.send_side(); })};
    // The threads use the two Directions on this stack and both sockets, so all four must end
    // before anything is closed.
    for (std::thread& thread : threads) thread.join();
  }
  close(server);
  close(client);
}

}  // namespace

DelayRelay::DelayRelay(int to_port)
    : to_port_(to_port), listener_([this](int client) {
        testing_support::set_no_delay(client);
        ++connections_;
        std::thread([this, client] { relay(client, to_port_, delay_ms_); }).detach();
      }) {}

}  // namespace bench_support
