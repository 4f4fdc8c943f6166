// Flattening a JSON reply into key and value text that markers can cut.
#pragma once

#include "text/text.h"

namespace monitor {

// Removes double quotes, braces and "[", and turns "]" into ",".
Text strip_reply(const Text& reply);
// The same, but "[" stays.
Text strip_reply_keeping_brackets(const Text& reply);

}  // namespace monitor
