// The Qt style sheet that dresses the window's controls in a skin.
#pragma once

#include <string>

#include "platform/skinkit/skin.h"

namespace platform::skinkit {

// UTF-8 style sheet text; a setting the skin leaves out writes no declaration, so that part keeps
// its ordinary look. Only numbers go into the text, never bytes of the skin.
std::string style_sheet(const Skin& skin);

}  // namespace platform::skinkit
