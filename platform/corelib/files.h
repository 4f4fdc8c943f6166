// File operations of the system core: the program's folder, existence, writing, attributes.
#pragma once

#include <cstdint>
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
// disk) leaves nothing behind, and a file already there stays as it is. False when the file
// was not created.
bool write_file(const std::string& path, const std::string& bytes);

// Linux keeps no attributes such as hidden: this changes nothing and says so by returning false.
bool set_file_attributes(const std::string& path, int32_t attributes);

}  // namespace platform::corelib
