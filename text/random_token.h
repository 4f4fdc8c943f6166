// The random request token: the decimal text of a random number in [0, 1) from the script
// engine, always beginning with "0".
#pragma once

#include "text/text.h"

namespace monitor {

Text random_fraction_text();

// The token made from the text of the engine's number: the text itself when it begins with
// "0", else "0" in front of it.
Text token_from_number_text(const Text& number_text);

}  // namespace monitor
