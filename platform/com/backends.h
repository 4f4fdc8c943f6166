// The classes that the COM stand-in can make by ProgID.
#pragma once

#include "platform/com/com.h"

namespace platform::com {

// "VBScript.RegExp": regexp_object.cpp.
ObjectRef make_regexp();
// "ScriptControl": script_duktape.cpp.
ObjectRef make_script_control();

}  // namespace platform::com
