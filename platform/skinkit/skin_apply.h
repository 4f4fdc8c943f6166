// Puts a skin on the running Qt application: its palette, its font and its style sheet.
#pragma once

#include "platform/skinkit/skin.h"

namespace platform::skinkit {

// False, changing nothing, unless a QApplication runs and this is its thread.
bool apply_skin(const Skin& skin);

}  // namespace platform::skinkit
