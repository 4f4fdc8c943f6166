// The traditional-to-simplified table comes from OpenCC's installed data folder, whatever the
// working folder holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"
#include "text/charset.h"

namespace monitor {
namespace {

// The table is loaded once a process, at its first use; this program holds this one test, so the
// load happens in the working folder that the test sets.
TEST(SimplifiedTable, IsNotReadFromTheWorkingFolder) {
  testing_support::TempFolder folder("simplified-table");
  std::ofstream(folder.path() / "TSCharacters.ocd2") << "not a table of OpenCC's";
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  const Text mapped = to_simplified_chinese("國語"_gbk);
  std::filesystem::current_path(before);
  EXPECT_EQ(mapped, "国语"_gbk);
}

}  // namespace
}  // namespace monitor
