// A fresh folder under the system's temporary folder for one test, and reading files back.
#include "support/temp_folder.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>

namespace testing_support {

TempFolder::TempFolder(const std::string& name_prefix) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / (name_prefix + ".XXXXXX")).string();
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace testing_support
