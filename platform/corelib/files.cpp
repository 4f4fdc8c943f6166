// File operations of the system core over POSIX calls.
#include "platform/corelib/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace platform::corelib {
namespace {

bool write_all(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string program_folder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::string folder = program.parent_path().string();
  return folder == "/" ? std::string() : folder;
}

bool file_exists(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

bool write_file(const std::string& path, const std::string& bytes) {
  static std::atomic<unsigned> written{0};
  const std::string passing =
      path + ".part" + std::to_string(::getpid()) + "-" + std::to_string(written++);
  const int fd = ::open(passing.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool whole = write_all(fd, bytes);
  const bool closed = ::close(fd) == 0;
  bool named = false;
  if (whole && closed) {
    // Hard links are the fallback for the file systems that cannot rename without replacing.
    named = ::renameat2(AT_FDCWD, passing.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0;
    if (!named && errno == EINVAL) named = ::link(passing.c_str(), path.c_str()) == 0;
  }
  ::unlink(passing.c_str());
  return named;
}

bool set_file_attributes(const std::string&, int32_t) { return false; }

}  // namespace platform::corelib
