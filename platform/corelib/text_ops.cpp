// Text operations over GBK byte strings.
#include "platform/corelib/text_ops.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace platform::corelib {
namespace {

// ASCII letters only, whatever the locale; bytes from 0x80 up fail both ranges whether char is
// signed or not.
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

// When ignoring case, nothing checks the bounds: the caller must make sure that sub.size() bytes
// follow `at`.
bool same_at(const std::string& text, std::size_t at, const std::string& sub, bool ignore_case) {
  if (!ignore_case) return text.compare(at, sub.size(), sub) == 0;
  for (std::size_t i = 0; i < sub.size(); ++i) {
    if (fold(text[at + i]) != fold(sub[i])) return false;
  }
  return true;
}

// 0-based index of the next `c` in [from, last), or `last`.
std::size_t next_byte(const std::string& text, char c, std::size_t from, std::size_t last) {
  // The length is unsigned, so `from` must not exceed `last`; callers pass at + 1 only for an `at`
  // below `last`.
  const void* at = std::memchr(text.data() + from, c, last - from);
  return at ? static_cast<std::size_t>(static_cast<const char*>(at) - text.data()) : last;
}

// The search ignoring case jumps from one place where the first letter stands, in either case,
// to the next, as the exact search does with its first byte.
std::size_t find_folded(const std::string& text, const std::string& sub, std::size_t from) {
  // One past the last place at which `sub` can begin.
  const std::size_t last = text.size() - sub.size() + 1;
  // `sub` is never empty here, because find_from sends on only texts with a letter in them. The
  // first byte itself may still be no letter, and then both cases are the same byte.
  const char lower = fold(sub[0]);
  const char upper = is_letter(sub[0]) ? static_cast<char>(lower - ('a' - 'A')) : lower;
  std::size_t next_lower = next_byte(text, lower, from, last);
  std::size_t next_upper = upper == lower ? next_lower : next_byte(text, upper, from, last);
  // Each cursor rests at `last` once its byte is used up. For "ab" in "xAcaB", `last` is 4 and the
  // cursors start at 3 and 1; index 1 fails on the second byte, the upper cursor moves to 4, and
  // index 3 matches.
  while (next_lower < last || next_upper < last) {
    std::size_t at = std::min(next_lower, next_upper);
    if (same_at(text, at, sub, true)) return at;
    if (next_lower == at) next_lower = next_byte(text, lower, at + 1, last);
    if (next_upper == at) {
      // With one byte for both cases, the cursor just moved is copied, which saves a second scan.
      next_upper = upper == lower ? next_lower : next_byte(text, upper, at + 1, last);
    }
  }
  return std::string::npos;
}

// 0-based index of the first occurrence at or after `from`, or npos.
std::size_t find_from(const std::string& text, const std::string& sub, std::size_t from,
                      bool ignore_case) {
  // The first test keeps the subtraction from wrapping. An empty `sub` passes and is found at
  // `from` itself.
  if (from > text.size() || sub.size() > text.size() - from) return std::string::npos;
  // Without letters in `sub`, ignoring case changes nothing, and the exact search is faster.
  if (!ignore_case || std::none_of(sub.begin(), sub.end(), is_letter)) return text.find(sub, from);
  return find_folded(text, sub, from);
}

// The sign is tested before the cast, which would turn a negative count into a huge one.
std::size_t clamp_count(const std::string& text, int32_t n) {
  return n <= 0 ? 0 : std::min(text.size(), static_cast<std::size_t>(n));
}

}  // namespace

int32_t length(const std::string& text) { return static_cast<int32_t>(text.size()); }

// Positions count bytes from 1, and a start below 1 means the first byte. For "c" in "abcabc" from
// 4, the search begins at index 3, finds index 5 and returns 6; no match gives -1.
int32_t find(const std::string& text, const std::string& sub, int32_t start, bool ignore_case) {
  std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start) - 1;
  std::size_t at = find_from(text, sub, from, ignore_case);
  return at == std::string::npos ? -1 : static_cast<int32_t>(at) + 1;
}

std::string first_bytes(const std::string& text, int32_t n) {
  return text.substr(0, clamp_count(text, n));
}

std::string last_bytes(const std::string& text, int32_t n) {
  // A count at or above the size makes the offset 0, which gives the whole text.
  return text.substr(text.size() - clamp_count(text, n));
}

std::string bytes_from(const std::string& text, int32_t start, int32_t n) {
  std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start) - 1;
  // substr throws when its offset lies past the end, so that case returns early; a count reaching
  // past the end is simply cut.
  if (from >= text.size() || n <= 0) return {};
  return text.substr(from, static_cast<std::size_t>(n));
}

std::string drop_first_bytes(const std::string& text, int32_t n) {
  return text.substr(clamp_count(text, n));
}

std::string replace_every(const std::string& text, const std::string& sub,
                          const std::string& replacement, int32_t start,
                          std::optional<int32_t> count, bool case_sensitive) {
  // An empty `sub` would match without moving `from` on, and the loop would never end.
  if (sub.empty()) return text;
  std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start) - 1;
  // Without a count the limit is out of reach; a count of zero or less skips the loop and gives
  // the text unchanged.
  int64_t left = count ? *count : INT64_MAX;
  std::string out;
  std::size_t copied = 0;
  while (left > 0) {
    std::size_t at = find_from(text, sub, from, !case_sensitive);
    if (at == std::string::npos) break;
    // Room for the whole result, unless replacements longer than what they replace grow it.
    if (copied == 0) out.reserve(text.size());
    out.append(text, copied, at - copied).append(replacement);
    // The search goes on in the source after the match, so replacements are never searched and
    // matches never overlap: "aa" to "b" turns "aaa" into "ba".
    copied = from = at + sub.size();
    --left;
  }
  // Since `sub` has at least one byte, a replacement always moves `copied` above 0.
  if (copied == 0) return text;
  out.append(text, copied, std::string::npos);
  return out;
}

std::string to_lower(const std::string& text) {
  std::string out = text;
  std::transform(out.begin(), out.end(), out.begin(), fold);
  return out;
}

std::string trim(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  // Only spaces are cut, so a tab at either end stays. A byte other than a space exists by now, so
  // `last` is valid.
  return text.substr(first, last - first + 1);
}

std::string spaces(int32_t n) { return std::string(n < 1 ? 0 : static_cast<std::size_t>(n), ' '); }

std::string zero_bytes(int32_t n) {
  return std::string(n < 1 ? 0 : static_cast<std::size_t>(n), '\0');
}

double to_number(const std::string& text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p != end && (*p == ' ' || *p == '\t')) ++p;
  bool negative = false;
  // The sign is taken here because from_chars accepts no leading plus. A second sign fails the
  // next test and gives 0.
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // from_chars also reads "inf", "infinity" and "nan", which are not decimal numbers.
  if (p == end || !((*p >= '0' && *p <= '9') || *p == '.')) return 0;
  double value = 0;
  // Reading stops at the first character that does not fit, so " -12.5kg" gives -12.5 and "1e3"
  // gives 1000. A lone point or a value out of range gives 0.
  auto result = std::from_chars(p, end, value, std::chars_format::general);
  if (result.ec != std::errc()) return 0;
  return negative ? -value : value;
}

std::string to_text(double value) {
  if (value == 0 || !std::isfinite(value)) return "0";
  char buffer[400];
  // The shortest digits that read back as the same value, never with an exponent. The longest such
  // text has fewer than 340 characters, so the buffer always suffices.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

std::string to_text(int64_t value) { return std::to_string(value); }

std::string flag_text(bool flag) { return flag ? "\xD5\xE6" : "\xBC\xD9"; }

// Cuts at the first zero byte, so "ab", a zero and "cd" give "ab"; without one, the terminator of
// c_str ends the count.
std::string bytes_as_text(const std::string& bytes) {
  return std::string(bytes.c_str(), std::strlen(bytes.c_str()));
}

}  // namespace platform::corelib
