// Text operations over GBK byte strings: positions count bytes from 1, -1 means not found.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform::corelib {

int32_t length(const std::string& text);

// Position of the first occurrence of `sub` at or after `start` (below 1: the first byte), or -1.
// `ignore_case` folds the ASCII letters only.
int32_t find(const std::string& text, const std::string& sub, int32_t start = 0,
             bool ignore_case = false);

std::string first_bytes(const std::string& text, int32_t n);
std::string last_bytes(const std::string& text, int32_t n);
// `n` bytes from the 1-based position `start`, cut at the end of the text.
std::string bytes_from(const std::string& text, int32_t start, int32_t n);
std::string drop_first_bytes(const std::string& text, int32_t n);

// Replaces, left to right and without overlap, the occurrences of `sub` that begin at or after
// `start`: every one, or the first `count`. What has been put in is not searched again.
std::string replace_every(const std::string& text, const std::string& sub,
                          const std::string& replacement, int32_t start = 0,
                          std::optional<int32_t> count = std::nullopt, bool case_sensitive = false);

std::string to_lower(const std::string& text);
// Removes spaces (byte 32) at both ends.
std::string trim(const std::string& text);
std::string spaces(int32_t n);
std::string zero_bytes(int32_t n);

// The leading decimal number of a text (after spaces), or 0; never depends on the locale.
double to_number(const std::string& text);
// Plain decimal digits, without an exponent, as short as reads back to the same value.
std::string to_text(double value);
std::string to_text(int64_t value);
// "真" for true, "假" for false, in GBK.
std::string flag_text(bool flag);

// A byte string read as text ends at its first NUL byte.
std::string bytes_as_text(const std::string& bytes);

}  // namespace platform::corelib
