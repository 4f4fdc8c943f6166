// A fresh folder under the system's temporary folder for one test, and reading files back.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// Made empty when built, removed with everything in it when destroyed.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name_prefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Every byte of the file, or the empty string when it cannot be read.
std::string read_file(const std::filesystem::path& path);

}  // namespace testing_support
