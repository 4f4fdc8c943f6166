// Every match of a compiled pattern in a subject, by the script engines' rules.
#pragma once

#include "platform/com/regexp_compile.h"
#include "platform/com/regexp_found.h"

namespace platform::com {

// Fills `found`, whose subject is set, with the leftmost match and, when `global`, every further
// one; false when the matching fails.
bool find_matches(const Compiled& compiled, bool global, Found& found);

}  // namespace platform::com
