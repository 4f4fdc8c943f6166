// The market-overview lists: times, prices and quantities, each in reply order.
#pragma once

#include "text/text.h"

namespace monitor {

struct TradeLists {
  TextList times;
  TextList prices;
  TextList quantities;
};

// The three lists of a market-overview reply stripped with "[" kept.
TradeLists collect_trades(const Text& stripped_reply);

// Entry k (from 1) of the last 20 entries of `list`; empty where a short list has none.
Text last_twenty_entry(const TextList& list, int32_t k);

}  // namespace monitor
