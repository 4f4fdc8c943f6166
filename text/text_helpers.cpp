// Cutting texts by markers and delimiters, and series of find-and-replace pairs.
#include "text/text_helpers.h"

#include <algorithm>
#include <array>

#include "platform/corelib/text_ops.h"

namespace monitor {
namespace corelib = platform::corelib;

namespace {

// "#引号" in GBK.
const Text kQuoteToken = "#\xD2\xFD\xBA\xC5";

void rewrite_quote_token(Text& marker) {
  if (corelib::find(marker, kQuoteToken) != -1) {
    marker = corelib::replace_every(marker, kQuoteToken, "\"", 0, std::nullopt, true);
  }
}

}  // namespace

Text text_between(const Text& text, Text& left_marker, Text& right_marker, int32_t start,
                  bool case_sensitive) {
  rewrite_quote_token(left_marker);
  rewrite_quote_token(right_marker);
  int32_t left_at = corelib::find(text, left_marker, start, !case_sensitive);
  if (left_at == -1) return {};
  // The right marker is searched in the rest behind the left marker, from `start` counted in
  // that rest; searching the text itself from there spares a copy of the rest.
  int32_t rest_at = left_at + corelib::length(left_marker);
  int64_t from = int64_t{rest_at} - 1 + std::max(start, 1);
  if (from > int64_t{corelib::length(text)} + 1) return {};
  int32_t right_at = corelib::find(text, right_marker, static_cast<int32_t>(from), !case_sensitive);
  if (right_at == -1) return {};
  return corelib::bytes_from(text, rest_at, right_at - rest_at);
}

Text text_before(const Text& text, const Text& delimiter, int32_t start, bool ignore_case) {
  if (start < 1) start = 1;
  int32_t at = corelib::find(text, delimiter, start, ignore_case);
  if (at == -1) return {};
  return corelib::first_bytes(text, at - 1);
}

namespace {

// What each byte value becomes after a series of pairs that each find one byte and put in at
// most one: itself, another byte, or nothing.
struct ByteMap {
  std::array<char, 256> to{};
  std::array<bool, 256> kept{};
};

// Folds the ASCII letters, as the find operation does when it ignores case.
char folded(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

// The map of pairs that replace every occurrence from the first byte on, when each pair is of
// one byte or empty. A byte that a pair puts in is then found by the later pairs only, just as
// the pairs one after the other would find it.
std::optional<ByteMap> single_byte_map(const Text* const (&pairs)[5][2], bool case_sensitive) {
  ByteMap map;
  for (int b = 0; b < 256; ++b) {
    map.to[b] = static_cast<char>(b);
    map.kept[b] = true;
  }
  for (const auto& [find, replacement] : pairs) {
    if (find->empty()) continue;
    if (find->size() != 1 || replacement->size() > 1) return std::nullopt;
    char wanted = case_sensitive ? (*find)[0] : folded((*find)[0]);
    for (int b = 0; b < 256; ++b) {
      char now = case_sensitive ? map.to[b] : folded(map.to[b]);
      if (!map.kept[b] || now != wanted) continue;
      map.kept[b] = !replacement->empty();
      if (map.kept[b]) map.to[b] = (*replacement)[0];
    }
  }
  return map;
}

Text apply_byte_map(const Text& text, const ByteMap& map) {
  Text out(text.size(), '\0');
  char* write = out.data();
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    // Both read before the write: a byte written could be the map's for all the compiler knows,
    // and reading after it would wait for the write.
    const char to = map.to[b];
    const bool kept = map.kept[b];
    *write = to;
    write += kept;
  }
  out.resize(static_cast<std::size_t>(write - out.data()));
  return out;
}

}  // namespace

Text replace_series(const Text& text, std::optional<int32_t> count, int32_t start,
                    bool case_sensitive, const Text& find1, const Text& replacement1,
                    const Text& find2, const Text& replacement2, const Text& find3,
                    const Text& replacement3, const Text& find4, const Text& replacement4,
                    const Text& find5, const Text& replacement5) {
  if (start == 0) start = 1;
  const Text* const pairs[5][2] = {{&find1, &replacement1},
                                   {&find2, &replacement2},
                                   {&find3, &replacement3},
                                   {&find4, &replacement4},
                                   {&find5, &replacement5}};
  // The replies are stripped of single bytes: one pass over the text does all five pairs.
  if (!count && start <= 1) {
    if (std::optional<ByteMap> map = single_byte_map(pairs, case_sensitive)) {
      return apply_byte_map(text, *map);
    }
  }
  Text result = text;
  for (auto& [find, replacement] : pairs) {
    result = corelib::replace_every(result, *find, *replacement, start, count, case_sensitive);
  }
  return result;
}

}  // namespace monitor
