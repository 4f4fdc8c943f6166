// File operations of the system core: the program's folder, existence, writing, attributes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform::corelib {

inline constexpr int32_t FILE_ATTRIBUTE_HIDDEN = 2;

// The folder of the running program file, without a closing slash; empty when it is unknown.
// Paths are the system's bytes, passed on unconverted.
std::string program_folder();

// Whether anything is at the path: a file, a folder, or a link, even one that leads nowhere.
bool file_exists(const std::string& path);

// Creates the file with the bytes, all at once: the bytes go to a file of a passing name
// beside it, which then takes the name unless a file has it by then. So nobody sees the file
// half written (another start of the program loading it, say), a write that fails (a full
// disk) leaves nothing behind, and a file already there stays as it is. The file is writable by
// its owner alone and readable by everyone at the most, whatever the umask. False when the file
// was not created.
bool write_file(const std::string& path, const std::string& bytes);

// The bytes of the file at the path, read through one open that never blocks. Null when the path
// leads to anything but a regular file (a FIFO, a device, a folder; a link is followed to what it
// names), to one of more than `at_most` bytes, or to one that cannot be read.
std::optional<std::string> read_regular_file(const std::string& path, std::size_t at_most);

// Linux keeps no attributes such as hidden: this changes nothing and says so by returning false.
bool set_file_attributes(const std::string& path, int32_t attributes);

}  // namespace platform::corelib
