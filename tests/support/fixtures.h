// Reading the canned replies under tests/data/.
#pragma once

#include <string>

namespace testing_support {

// The bytes of tests/data/<relative_path>; fails the test when the file cannot be read.
std::string read_fixture(const std::string& relative_path);

}  // namespace testing_support
