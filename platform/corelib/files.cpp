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

#include "platform/corelib/descriptors.h"

namespace platform::corelib {
namespace {

// Null when the file holds more than `at_most` bytes, as one that grows while it is read may.
std::optional<std::string> read_up_to(int fd, std::size_t at_most) {
  std::string bytes(at_most + 1, '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done > at_most) return std::nullopt;
  bytes.resize(done);
  return bytes;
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
  // The umask only takes bits away, so no umask leaves more than this.
  const int fd = ::open(passing.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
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

std::optional<std::string> read_regular_file(const std::string& path, std::size_t at_most) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer that may never come.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> bytes;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
      static_cast<uint64_t>(status.st_size) <= at_most) {
    bytes = read_up_to(fd, at_most);
  }
  ::close(fd);
  return bytes;
}

bool set_file_attributes(const std::string&, int32_t) { return false; }

}  // namespace platform::corelib
