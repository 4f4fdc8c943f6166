// Opening and ending the calling thread's COM use.
#pragma once

namespace monitor {

// CoInitialize with a null argument; its result is not examined.
void com_initialize();
void com_uninitialize();

}  // namespace monitor
