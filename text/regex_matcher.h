// RegexMatcher: searches with the "VBScript.RegExp" object and answers for the matches of the
// last search.
#pragma once

#include <cstdint>

#include "platform/com/com.h"
#include "text/text.h"

namespace monitor {

// Each instance holds one COM initialisation of the thread that made it for its whole life, and
// every COM object it holds is released before that initialisation ends. Matches and groups
// count from 1; positions are 0-based byte offsets into the searched text.
class RegexMatcher {
 public:
  RegexMatcher();
  // Shares the source's objects and copies its text; it opens a COM initialisation of its own,
  // which its destruction ends.
  RegexMatcher(const RegexMatcher& source);
  RegexMatcher& operator=(const RegexMatcher&) = delete;
  ~RegexMatcher();

  // True when "Execute" gave a match collection, also one without any match.
  bool search(const Text& pattern, const Text& text, bool case_sensitive = false,
              bool multiline = true, bool global = true);
  void do_nothing();
  // "" before the first search.
  Text get_pattern() const;
  Text replace_all(const Text& replacement) const;
  // 0 before the first search and after a search that got no collection.
  int32_t match_count() const;
  Text match_text(int32_t match_index, int32_t* position = nullptr) const;
  // The position is searched from the start of the whole match, since groups carry no index.
  Text submatch_text(int32_t match_index, int32_t group_index, int32_t* position = nullptr) const;
  // The number of groups of the first match.
  int32_t submatch_count() const;

 private:
  int32_t find_position(const platform::com::ObjectRef& match, const Text& found) const;

  platform::com::ObjectRef regexp_object;
  platform::com::ObjectRef match_collection;
  Text searched_text;
};

}  // namespace monitor
