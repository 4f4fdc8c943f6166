// The time limit of a fetch's wait, and the whole-number truncation it shares with the ports.
#pragma once

#include <cstdint>
#include <optional>

namespace monitor {

// Truncated toward zero; the low 32 bits of the whole number, read as a signed number.
int32_t truncate_to_int32(double value);

// The limit in milliseconds for `seconds` (60,000 when not given); large products turn over.
int32_t fetch_limit_ms(std::optional<int32_t> seconds);

// Whether `limit` milliseconds have passed between the tick counts `start` and `now`. The count
// is taken to have turned over at most once, so the test still fires across its change of sign.
bool limit_passed(int32_t start, int32_t now, int32_t limit);

}  // namespace monitor
