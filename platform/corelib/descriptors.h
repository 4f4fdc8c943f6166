// Whole writes to an open file descriptor, shared by the file and library operations.
#pragma once

#include <string_view>

namespace platform::corelib {

// Writes every byte, again after an interrupted write; false at the first failed one.
bool write_all(int fd, std::string_view bytes);

}  // namespace platform::corelib
