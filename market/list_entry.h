// Reading a text list by entry number, never outside it.
#pragma once

#include <cstdint>

#include "text/text.h"

namespace monitor {

// Entry k (from 1) of `list`, or the empty text where a short list has no entry k.
inline Text list_entry(const TextList& list, int64_t k) {
  return k >= 1 && k <= static_cast<int64_t>(list.size()) ? list[static_cast<std::size_t>(k - 1)]
                                                          : Text{};
}

}  // namespace monitor
