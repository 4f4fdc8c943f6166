// The text that a RegExp's "Replace" gives: the subject with each match replaced.
#pragma once

#include <string>

#include "platform/com/regexp_found.h"

namespace platform::com {

// `found`'s subject with every match in it replaced by `with`, read by the script engines'
// rules for replacement texts.
std::u16string replace_matches(const Found& found, const std::u16string& with);

}  // namespace platform::com
