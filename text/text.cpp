// The GBK form of the program's UTF-8 source literals.
#include "text/text.h"

#include "platform/charset/gbk.h"

namespace monitor {
inline namespace literals {

Text operator""_gbk(const char* utf8, std::size_t length) {
  return platform::charset::gbk_from_utf8({utf8, length});
}

}  // namespace literals
}  // namespace monitor
