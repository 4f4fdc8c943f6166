// The main window's definition: caption, place, menu and controls.
#pragma once

#include "platform/ui/window_definition.h"

namespace monitor {

platform::ui::WindowDefinition main_window_definition();

}  // namespace monitor
