// A stand-in for the skinning kit that writes down what it was handed, into kit_call.txt in the
// program's folder: one line with the arguments, then the skin's bytes.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

extern "C" __attribute__((visibility("default"))) int32_t kit_attach_skin(
    const void* skin, int32_t length, const char* text, int32_t a, int32_t b, int32_t c) {
  // The kit is loaded from a copy in memory, so the program's folder is the one beside a file.
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return 0;
  std::ofstream out(program.parent_path() / "kit_call.txt", std::ios::binary);
  out << (skin ? "skin" : "null") << ' ' << length << ' '
      << (text ? "[" + std::string(text) + "]" : std::string("null")) << ' ' << a << ' ' << b << ' '
      << c << '\n';
  if (skin && length > 0) out.write(static_cast<const char*>(skin), length);
  return 1;
}
