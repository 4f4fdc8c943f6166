// Feeds arbitrary bytes to the skin parser and the style sheet writer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "platform/skinkit/skin_parser.h"
#include "platform/skinkit/skin_style.h"

namespace {

void parse_and_style(std::span<const uint8_t> bytes) {
  if (const auto skin = platform::skinkit::parse_skin(bytes)) {
    platform::skinkit::style_sheet(*skin);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace platform::skinkit;
  parse_and_style(std::span(data, size));
  // Random bytes almost never carry a fitting length and checksum; the same bytes again under
  // a header that fits them reach the settings as well.
  if (size < skin_header_size || size > skin_most_bytes) return 0;
  std::vector<uint8_t> fitted(data, data + size);
  std::copy(std::begin(skin_magic), std::end(skin_magic), fitted.begin());
  fitted[4] = skin_version;
  fitted[6] = static_cast<uint8_t>(size);
  fitted[7] = static_cast<uint8_t>(size >> 8);
  const uint32_t crc = skin_checksum(std::span(fitted).subspan(skin_header_size));
  for (int i = 0; i < 4; ++i) fitted[8 + i] = static_cast<uint8_t>(crc >> (8 * i));
  parse_and_style(fitted);
  return 0;
}
