// The match collection that a RegExp's "Execute" hands out, with its match and sub-match objects.
#pragma once

#include <memory>

#include "platform/com/com.h"
#include "platform/com/regexp_found.h"

namespace platform::com {

ObjectRef make_match_collection(std::shared_ptr<const Found> found);

}  // namespace platform::com
