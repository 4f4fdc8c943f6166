// Dynamic libraries of the system core over dlopen and dlsym.
#include "platform/corelib/library.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace platform::corelib {
namespace {

bool read_at(int fd, void* into, std::size_t size, off_t at) {
  return ::pread(fd, into, size, at) == static_cast<ssize_t>(size);
}

// dlopen maps a library's segments without holding them against the file's size, so a library
// file cut short (a write that ran out of disk) would crash the process with SIGBUS at the first
// touch. LoadLibrary refuses such a file; this refuses it too: an ELF file of this machine's
// class whose every segment lies within the file.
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

void* load_library(const std::string& path) {
  if (path.empty() || path.front() != '/') return nullptr;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  const bool whole = whole_library_file(fd);
  ::close(fd);
  return whole ? ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
}

void* library_function(void* library, const std::string& name) {
  if (library == nullptr) return nullptr;
  return ::dlsym(library, name.c_str());
}

}  // namespace platform::corelib
