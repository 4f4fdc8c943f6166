// The three-line quote summary cut out of the current-price reply.
#pragma once

#include "text/text.h"

namespace monitor {

// The summary of a stripped current-price reply; a missing key leaves its figure empty.
Text quote_summary(const Text& stripped_reply);

}  // namespace monitor
