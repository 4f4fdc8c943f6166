// The time limit of a fetch's wait.
#include "net/fetch_limit.h"

#include <cmath>

namespace monitor {

// Turns a limit in seconds into milliseconds and tests two tick counts against it, with arithmetic
// that wraps at 32 bits.
int32_t truncate_to_int32(double value) {
  if (!std::isfinite(value)) return 0;
  double low = std::fmod(std::trunc(value), 4294967296.0);
  if (low < 0) low += 4294967296.0;
  return static_cast<int32_t>(static_cast<uint32_t>(low));
}

int32_t fetch_limit_ms(std::optional<int32_t> seconds) {
  return seconds ? truncate_to_int32(*seconds * 1000.0) : 60000;
}

bool limit_passed(int32_t start, int32_t now, int32_t limit) {
  // Unsigned subtraction survives the change of sign: from 2147483647 to -2147483648 is 1 ms.
  double elapsed = static_cast<uint32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(start));
  return elapsed - static_cast<double>(limit) >= -0.0000001;
}

}  // namespace monitor
