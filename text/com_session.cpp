// Opening and ending the calling thread's COM use.
#include "text/com_session.h"

#include "platform/com/com.h"

namespace monitor {

void com_initialize() { platform::com::CoInitialize(nullptr); }

void com_uninitialize() { platform::com::CoUninitialize(); }

}  // namespace monitor
