// The kit's one export: applies a skin held in memory to the running application.
#include <cstdint>
#include <span>

#include "platform/skinkit/kit_attach_skin.h"
#include "platform/skinkit/skin_apply.h"
#include "platform/skinkit/skin_parser.h"

// Returns 1 when the skin was applied and 0 when it was refused; a refused skin (null, empty,
// truncated, oversized or malformed) changes nothing. The bytes are read during the call only.
// The text and the three numbers take no part in our format and are not read.
extern "C" __attribute__((visibility("default"))) int32_t kit_attach_skin(
    const void* skin, int32_t length, const char* /*text*/, int32_t, int32_t, int32_t) {
  if (skin == nullptr || length <= 0) return 0;
  const auto value = platform::skinkit::parse_skin(
      std::span(static_cast<const uint8_t*>(skin), static_cast<std::size_t>(length)));
  if (!value) return 0;
  return platform::skinkit::apply_skin(*value) ? 1 : 0;
}
