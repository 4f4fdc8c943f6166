// The script engines' regular-expression dialect, rewritten as the PCRE2 pattern meaning the same.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::com {

// The pattern for PCRE2 in UTF mode (without PCRE2_ALT_BSUX or PCRE2_EXTENDED) that matches as
// `pattern` does in the script engines' RegExp, or nothing when the engines refuse `pattern`.
std::optional<std::u16string> pcre2_pattern(std::u16string_view pattern);

}  // namespace platform::com
