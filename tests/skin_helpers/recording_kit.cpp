// A stand-in for the skinning kit that writes down what it was handed, into kit_call.txt
// beside itself: one line with the arguments, then the skin's bytes.
#include <dlfcn.h>

#include <cstdint>
#include <fstream>
#include <string>

extern "C" __attribute__((visibility("default"))) int32_t kit_attach_skin(
    const void* skin, int32_t length, const char* text, int32_t a, int32_t b, int32_t c) {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&kit_attach_skin), &info) == 0) return 0;
  std::string folder = info.dli_fname;
  folder.erase(folder.rfind('/'));
  std::ofstream out(folder + "/kit_call.txt", std::ios::binary);
  out << (skin ? "skin" : "null") << ' ' << length << ' '
      << (text ? "[" + std::string(text) + "]" : std::string("null")) << ' ' << a << ' ' << b << ' '
      << c << '\n';
  if (skin && length > 0) out.write(static_cast<const char*>(skin), length);
  return 1;
}
