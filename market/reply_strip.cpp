// Flattening a JSON reply into key and value text that markers can cut.
#include "market/reply_strip.h"

#include "text/text_helpers.h"

namespace monitor {

Text strip_reply(const Text& reply) {
  return replace_series(reply, std::nullopt, 0, false, "\"", "", "}", "", "{", "", "]", ",", "[",
                        "");
}

Text strip_reply_keeping_brackets(const Text& reply) {
  return replace_series(reply, std::nullopt, 0, false, "\"", "", "}", "", "{", "", "]", ",");
}

}  // namespace monitor
