// Dynamic libraries of the system core: loading one by its full path, finding its functions.
#pragma once

#include <string>

namespace platform::corelib {

// Loads the library at an absolute path; null when the path is not absolute (no search of the
// library path ever takes place) or the file is missing or no usable library. A loaded library
// stays loaded for the rest of the run.
void* load_library(const std::string& path);

// The address of the library's export of that name, or null.
void* library_function(void* library, const std::string& name);

}  // namespace platform::corelib
