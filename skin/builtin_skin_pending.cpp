// Placeholder until the skinning kit lands: the window keeps its ordinary look.
#include "skin/builtin_skin.h"

namespace monitor {

void apply_builtin_skin(int32_t) {}
void install_skin_library() {}

}  // namespace monitor
