// Dynamic libraries of the system core: loading one from its bytes, finding its functions.
#pragma once

#include <string>
#include <string_view>

namespace platform::corelib {

// Loads the library whose file holds `image`. What is loaded is a sealed copy of the bytes in
// memory, not a file by its name: no search of the library path takes place, and the code that
// runs is these bytes whatever later happens to any file. Null when the bytes are no whole
// library of this machine or cannot be loaded. A loaded library stays loaded for the rest of the
// run.
void* load_library_image(std::string_view image);

// The address of the library's export of that name, or null.
void* library_function(void* library, const std::string& name);

}  // namespace platform::corelib
