// Dynamic libraries of the system core over memfd_create, dlopen and dlsym.
#include "platform/corelib/library.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/corelib/descriptors.h"

namespace platform::corelib {
namespace {

constexpr unsigned kMfdExec = 0x0010;  // MFD_EXEC, which older headers do not name

bool read_at(int fd, void* into, std::size_t size, off_t at) {
  return ::pread(fd, into, size, at) == static_cast<ssize_t>(size);
}

// dlopen maps a library's segments without holding them against the file's size, so a library
// cut short would crash the process with SIGBUS at the first touch. LoadLibrary refuses such a
// file; this refuses it too: an ELF file of this machine's class whose every segment lies within
// the file.
bool whole_library_file(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return false;
  const auto size = static_cast<uint64_t>(status.st_size);
  ElfW(Ehdr) header{};
  if (!read_at(fd, &header, sizeof header, 0)) return false;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
      header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phoff > size ||
      header.e_phnum * sizeof(ElfW(Phdr)) > size - header.e_phoff) {
    return false;
  }
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  if (!read_at(fd, segments.data(), segments.size() * sizeof(ElfW(Phdr)),
               static_cast<off_t>(header.e_phoff))) {
    return false;
  }
  for (const auto& segment : segments) {
    if (segment.p_offset > size || segment.p_filesz > size - segment.p_offset) return false;
  }
  return true;
}

}  // namespace

void* load_library_image(std::string_view image) {
  // Kernels that know MFD_EXEC want it said that the copy is to be mapped executable; older
  // ones refuse the unknown flag.
  constexpr unsigned kSealable = MFD_CLOEXEC | MFD_ALLOW_SEALING;
  int fd = ::memfd_create("library", kSealable | kMfdExec);
  if (fd < 0 && errno == EINVAL) fd = ::memfd_create("library", kSealable);
  if (fd < 0) return nullptr;
  // Sealed, the copy can be neither changed nor cut short by anyone, this process included.
  void* library = nullptr;
  if (write_all(fd, image) &&
      ::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) == 0 &&
      whole_library_file(fd)) {
    const std::string name = "/proc/self/fd/" + std::to_string(fd);
    library = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  // The copy of a loaded library stays open with it: dlopen knows a library by its name, and a
  // later copy under the same descriptor number would be taken for this one.
  if (library == nullptr) ::close(fd);
  return library;
}

void* library_function(void* library, const std::string& name) {
  if (library == nullptr) return nullptr;
  return ::dlsym(library, name.c_str());
}

}  // namespace platform::corelib
