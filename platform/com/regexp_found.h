// What one search of a RegExp found: its subject in UTF-16 and the spans of every match.
#pragma once

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/com/com.h"

namespace platform::com {

// The subject and, for each match, the begin and end of the whole match and of each group, in
// UTF-16 units; a group that took no part holds PCRE2_UNSET. The match and sub-match objects
// read their texts from here when asked, so a search makes no object and no text for a match
// that nobody reads.
struct Found {
  Found();
  Found(const Found&) = delete;
  Found& operator=(const Found&) = delete;
  ~Found();

  std::u16string subject;
  // Matches.
  std::size_t count = 0;
  // Spans for each match: the whole match, then each group.
  std::size_t spans = 0;
  std::vector<PCRE2_SIZE> offsets;

  std::pair<PCRE2_SIZE, PCRE2_SIZE> span(std::size_t match, std::size_t i) const {
    const PCRE2_SIZE* at = &offsets[2 * (match * spans + i)];
    return {at[0], at[1]};
  }
  // Puts the span's text in GBK into `result`, or the empty value for a group that took no
  // part; the text is made in the result itself.
  void put_text(std::size_t match, std::size_t i, Variant& result) const;
};

// Puts the UTF-16 form of `bytes` into `found`, in the memory its subject took over.
void convert_subject(std::string_view bytes, Found& found);

}  // namespace platform::com
