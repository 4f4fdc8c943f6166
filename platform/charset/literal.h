// UTF-8 to GBK for texts written in the program's sources.
#pragma once

#include <string>
#include <string_view>

namespace platform::charset {

// The GBK bytes of a UTF-8 text; a character GBK lacks becomes "?".
std::string gbk_from_utf8(std::string_view utf8);

}  // namespace platform::charset
