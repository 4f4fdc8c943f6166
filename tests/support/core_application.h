// A Qt core application for the tests that wait inside its event dispatcher.
#pragma once

#include <QCoreApplication>

#include <string>

namespace testing_support {

// Made with the name `name`; what the application posts at its start is handled before the
// test's own waits.
class CoreApplication {
 public:
  explicit CoreApplication(const char* name);
  CoreApplication(const CoreApplication&) = delete;
  CoreApplication& operator=(const CoreApplication&) = delete;

 private:
  std::string name_;
  int argc_ = 1;
  char* argv_[2];
  QCoreApplication app_;
};

}  // namespace testing_support
