// Installs the skinning kit's library file beside the program and applies a carried skin.
#include "skin/builtin_skin.h"

#include <optional>
#include <string_view>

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

// The kit in the program's folder is loaded only when it holds the carried kit byte for byte: a
// damaged copy would crash every start and a foreign library would run its code inside the
// program. The bytes compared are the very bytes loaded, so the file cannot change in between.
void* installed_kit() {
  const Text path = kit_library_path();
  if (path.empty()) return nullptr;
  const std::string_view carried = kit_library_file();
  const std::optional<ByteString> found =
      platform::corelib::read_regular_file(path, carried.size());
  if (!found || *found != carried) return nullptr;
  return platform::corelib::load_library_image(*found);
}

}  // namespace

void install_skin_library() {
  const Text path = kit_library_path();
  if (path.empty() || platform::corelib::file_exists(path)) return;
  platform::corelib::write_file(path, ByteString(kit_library_file()));
  platform::corelib::set_file_attributes(path, platform::corelib::FILE_ATTRIBUTE_HIDDEN);
}

// Without the kit or its function the window keeps its ordinary look.
void apply_builtin_skin(int32_t n) {
  install_skin_library();
  const ByteString skin = chosen_skin(n);
  void* kit = installed_kit();
  void* function = platform::corelib::library_function(kit, "kit_attach_skin");
  if (function == nullptr) return;
  const auto attach = reinterpret_cast<AttachSkin>(function);
  attach(skin.empty() ? nullptr : skin.data(), static_cast<int32_t>(skin.size()), "", 0, 0, 0);
}

}  // namespace monitor
