// The system core's file and library operations.
#include <dlfcn.h>
#include <gnu/libc-version.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/corelib/files.h"
#include "platform/corelib/library.h"
#include "support/temp_folder.h"

namespace platform::corelib {
namespace {

namespace fs = std::filesystem;

using testing_support::read_file;

class TempFolder : public ::testing::Test {
 protected:
  std::string at(const char* name) const { return (folder_ / name).string(); }

  testing_support::TempFolder temp_{"corelib_files"};
  const fs::path& folder_ = temp_.path();
};

TEST(ProgramFolder, IsTheFolderOfTheRunningProgramWithoutAClosingSlash) {
  const std::string folder = program_folder();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '/');
  EXPECT_TRUE(fs::exists(folder + "/corelib_files_test"));
}

TEST_F(TempFolder, AnythingAtThePathExists) {
  EXPECT_FALSE(file_exists(at("missing")));
  std::ofstream(at("file")) << "x";
  EXPECT_TRUE(file_exists(at("file")));
  fs::create_directory(at("folder"));
  EXPECT_TRUE(file_exists(at("folder")));
  fs::create_symlink(at("nowhere"), at("dangling"));
  EXPECT_TRUE(file_exists(at("dangling")));
}

TEST_F(TempFolder, WriteFileCreatesTheFileAndLeavesNothingElse) {
  const std::string bytes("a\0b\xff", 4);
  EXPECT_TRUE(write_file(at("new"), bytes));
  EXPECT_EQ(read_file(at("new")), bytes);
  EXPECT_EQ(fs::status(at("new")).permissions() & fs::perms::owner_write, fs::perms::owner_write);
  EXPECT_FALSE(write_file(at("missing/file"), bytes));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(TempFolder, WriteFileLeavesAFileThatIsThereAsItIs) {
  std::ofstream(at("old")) << "earlier";
  EXPECT_FALSE(write_file(at("old"), "later"));
  EXPECT_EQ(read_file(at("old")), "earlier");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(TempFolder, SetFileAttributesSaysItDidNothing) {
  std::ofstream(at("file")) << "x";
  const auto before = fs::status(at("file")).permissions();
  EXPECT_FALSE(set_file_attributes(at("file"), FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(fs::status(at("file")).permissions(), before);
}

std::string libc_path() {
  Dl_info info{};
  EXPECT_NE(::dladdr(reinterpret_cast<void*>(&::gnu_get_libc_version), &info), 0);
  return fs::canonical(info.dli_fname).string();
}

TEST_F(TempFolder, LoadsALibraryByItsFullPathOnly) {
  void* libc = load_library(libc_path());
  ASSERT_NE(libc, nullptr);
  EXPECT_NE(library_function(libc, "gnu_get_libc_version"), nullptr);
  EXPECT_EQ(library_function(libc, "no_such_function_here"), nullptr);
  EXPECT_EQ(library_function(nullptr, "gnu_get_libc_version"), nullptr);
  // Names that dlopen would look up in the library path.
  EXPECT_EQ(load_library("libc.so.6"), nullptr);
  fs::copy_file(libc_path(), at("libc.so.6"));
  const fs::path earlier = fs::current_path();
  fs::current_path(folder_);
  EXPECT_EQ(load_library("libc.so.6"), nullptr);
  EXPECT_EQ(load_library("./libc.so.6"), nullptr);
  fs::current_path(earlier);
}

// A library file cut short would crash dlopen; it is refused like any unusable file.
TEST_F(TempFolder, RefusesFilesThatAreNoWholeLibrary) {
  const std::string libc = read_file(libc_path());
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "not a library\n"},
      {"header only", libc.substr(0, 64)},
      {"cut inside its first segment", libc.substr(0, 4096)},
  };
  for (const auto& c : cases) {
    std::ofstream(at(c.name), std::ios::binary) << c.bytes;
    EXPECT_EQ(load_library(at(c.name)), nullptr) << c.name;
  }
  fs::create_directory(at("folder"));
  EXPECT_EQ(load_library(at("folder")), nullptr);
  EXPECT_EQ(load_library(at("missing")), nullptr);
}

}  // namespace
}  // namespace platform::corelib
