// The tests' Qt core application.
#include "support/core_application.h"

namespace testing_support {

// Qt keeps argc and argv for the application's life.
CoreApplication::CoreApplication(const char* name)
    : name_(name), argv_{name_.data(), nullptr}, app_(argc_, argv_) {
  QCoreApplication::processEvents();
}

}  // namespace testing_support
