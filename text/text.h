// The program's value types: texts, byte strings and text lists.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace monitor {

// A NUL-free run of GBK bytes (code page 936); positions are 1-based where the routines say so.
using Text = std::string;
// Any bytes, NULs included.
using ByteString = std::string;
// Entry k of a text list is element k - 1.
using TextList = std::vector<Text>;

inline namespace literals {
// The program's Chinese texts stand in the sources as UTF-8; this gives their GBK bytes.
Text operator""_gbk(const char* utf8, std::size_t length);
}  // namespace literals

}  // namespace monitor
