// The carried skins and the skinning kit's library file.
#pragma once

#include <cstdint>

namespace monitor {

// Installs the kit's library file beside the program, then applies carried skin n (1 to 33).
void apply_builtin_skin(int32_t n);
// Writes the kit's library file into the program's folder when no file of that name is there.
void install_skin_library();

}  // namespace monitor
