// The order book and the deals cut out of the top-five reply.
#pragma once

#include "text/text.h"

namespace monitor {

// The list-box items of a stripped top-five reply: none when the book has other than ten prices,
// the 14 book items when there are other than five deal times, else the 21 items.
TextList order_book_items(const Text& stripped_reply);

}  // namespace monitor
