// Cutting texts by markers and delimiters, and series of find-and-replace pairs.
#include "text/text_helpers.h"

#include <algorithm>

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
  Text result = text;
  for (auto& [find, replacement] : pairs) {
    result = corelib::replace_every(result, *find, *replacement, start, count, case_sensitive);
  }
  return result;
}

}  // namespace monitor
