// Installs the skinning kit's library file beside the program and applies a carried skin.
#include "skin/builtin_skin.h"

#include "platform/corelib/files.h"
#include "platform/corelib/library.h"
#include "skin/carried_files.h"
#include "text/text.h"

namespace monitor {
namespace {

using AttachSkin = int32_t (*)(const void* skin, int32_t length, const char* text, int32_t, int32_t,
                               int32_t);

// Empty when the program's folder is unknown, so that nothing is written or loaded elsewhere.
Text kit_library_path() {
  const Text folder = platform::corelib::program_folder();
  return folder.empty() ? Text() : folder + "/skinkit.so";
}

ByteString chosen_skin(int32_t n) {
  if (n < 1 || n > carried_skin_count) return {};
  return ByteString(carried_skins()[static_cast<std::size_t>(n - 1)]);
}

}  // namespace

void install_skin_library() {
  const Text path = kit_library_path();
  if (path.empty() || platform::corelib::file_exists(path)) return;
  platform::corelib::write_file(path, ByteString(kit_library_file()));
  platform::corelib::set_file_attributes(path, platform::corelib::FILE_ATTRIBUTE_HIDDEN);
}

// The kit is loaded from its full path only, so no other library of that name can stand in
// for it. Without the kit or its function the window keeps its ordinary look.
void apply_builtin_skin(int32_t n) {
  install_skin_library();
  const ByteString skin = chosen_skin(n);
  void* kit = platform::corelib::load_library(kit_library_path());
  void* function = platform::corelib::library_function(kit, "kit_attach_skin");
  if (function == nullptr) return;
  const auto attach = reinterpret_cast<AttachSkin>(function);
  attach(skin.empty() ? nullptr : skin.data(), static_cast<int32_t>(skin.size()), "", 0, 0, 0);
}

}  // namespace monitor
