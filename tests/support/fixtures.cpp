// Reading the canned replies under tests/data/.
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace testing_support {

// Reads a file whole in binary, so line ends stay as stored; a missing one fails the test but
// still returns an empty string.
std::string read_fixture(const std::string& relative_path) {
  std::ifstream file(std::string(TEST_DATA_DIR) + "/" + relative_path, std::ios::binary);
  EXPECT_TRUE(file.good()) << "missing fixture " << relative_path;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace testing_support
