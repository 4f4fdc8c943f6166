// The PCRE2 forms the translation writes where the script engines mean other than PCRE2 reads:
// the line-end anchors, the check of a repeat's pass, references to a group written twice.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace platform::com {

inline constexpr unsigned kUnbounded = std::numeric_limits<unsigned>::max();

void append_number(unsigned value, std::u16string& out);

// "^" or "$"; with Multiline they match at a line feed and at a carriage return, each on its
// own, so also between the two of a CRLF.
void append_anchor(char16_t anchor, bool multiline, std::u16string& out);

// Ends a checked pass held by the translation's group `pass_group`: the callout behind it fails
// the pass when it matched nothing.
void append_pass_check(unsigned pass_group, std::u16string& out);

// The count of the further passes of a repeat from `min` to `max` passes.
void append_further_count(unsigned min, unsigned max, std::u16string& out);

// A reference to the group whose PCRE2 numbers are `copies`: to its latest copy that took part,
// else the one before, and so on.
void append_reference(const std::vector<uint32_t>& copies, std::u16string& out);

}  // namespace platform::com
