// The system core's file and library operations.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/corelib/files.h"
#include "platform/corelib/library.h"
#include "support/temp_folder.h"
#include "support/watchdog.h"

namespace platform::corelib {
namespace {

namespace fs = std::filesystem;

using testing_support::read_file;

// Exercises the file helpers and the loading of shared libraries from bytes in memory, on real
// files. The file tests work in the folder the fixture holds and build their paths with at(); two
// of them count its entries, so they rely on it being empty at the start. The library tests use no
// folder and read the sample libraries named by SAMPLE_LIBRARY and OTHER_SAMPLE_LIBRARY.
class TempFolder : public ::testing::Test {
 protected:
  std::string at(const char* name) const { return (folder_ / name).string(); }

  testing_support::TempFolder temp_{"corelib_files"};
  // Initialised from temp_, so it has to be declared after it: members are initialised in the
  // order of their declaration.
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
  // The target is never created, so a check that followed the link would answer false.
  fs::create_symlink(at("nowhere"), at("dangling"));
  EXPECT_TRUE(file_exists(at("dangling")));
}

TEST_F(TempFolder, WriteFileCreatesTheFileAndLeavesNothingElse) {
  // The explicit length 4 keeps the zero byte; built from the literal alone, the string would end
  // after "a".
  const std::string bytes("a\0b\xff", 4);
  EXPECT_TRUE(write_file(at("new"), bytes));
  EXPECT_EQ(read_file(at("new")), bytes);
  EXPECT_EQ(fs::status(at("new")).permissions() & fs::perms::owner_write, fs::perms::owner_write);
  EXPECT_FALSE(write_file(at("missing/file"), bytes));
  // The one entry is "new": neither the write that worked nor the one into a missing folder left a
  // helper file behind.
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
  // The file exists, so the false does not come from a missing path.
  EXPECT_FALSE(set_file_attributes(at("file"), FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(fs::status(at("file")).permissions(), before);
}

// A symlink to each kind of thing is followed to it; only regular files are read, and a FIFO
// without a writer does not hold the read up.
TEST_F(TempFolder, ReadsRegularFilesOnlyWithoutBlocking) {
  // Opening a FIFO for reading waits for a writer by default, so a read that did not provide for
  // it would hang the test rather than fail it.
  testing_support::Watchdog watchdog(std::chrono::seconds(30));
  std::ofstream(at("file"), std::ios::binary) << std::string("a\0b", 3);
  std::ofstream(at("longer"), std::ios::binary) << "four";
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
  fs::create_directory(at("folder"));
  for (const char* target : {"file", "fifo", "folder", "nowhere"}) {
    fs::create_symlink(at(target), at((std::string("link to ") + target).c_str()));
  }
  const struct {
    const char* name;
    std::optional<std::string> bytes;
  } cases[] = {
      {"file", std::string("a\0b", 3)}, {"link to file", std::string("a\0b", 3)},
      {"longer", std::nullopt},         {"fifo", std::nullopt},
      {"link to fifo", std::nullopt},   {"folder", std::nullopt},
      {"link to folder", std::nullopt}, {"link to nowhere", std::nullopt},
      {"missing", std::nullopt},
  };
  // The limit counts the last byte in: the 3 bytes of "a\0b" are read, while the 4 of "four" are
  // refused whole, not cut to 3.
  for (const auto& c : cases) EXPECT_EQ(read_regular_file(at(c.name), 3), c.bytes) << c.name;
  // A device that could supply 3 bytes at once is refused all the same, as it is no regular file.
  EXPECT_EQ(read_regular_file("/dev/zero", 3), std::nullopt);
}

TEST(LoadLibraryImage, LoadsALibraryFromItsBytes) {
  const std::string image = read_file(SAMPLE_LIBRARY);
  ASSERT_FALSE(image.empty());
  void* library = load_library_image(image);
  ASSERT_NE(library, nullptr);
  EXPECT_NE(library_function(library, "kit_attach_skin"), nullptr);
  EXPECT_EQ(library_function(library, "no_such_function_here"), nullptr);
  EXPECT_EQ(library_function(nullptr, "kit_attach_skin"), nullptr);
  // Another library's bytes give another library, though its copy comes after the first's.
  void* other = load_library_image(read_file(OTHER_SAMPLE_LIBRARY));
  ASSERT_NE(other, nullptr);
  // Both libraries export this name, so equal addresses would mean that the second load gave back
  // the first library.
  EXPECT_NE(library_function(other, "kit_attach_skin"),
            library_function(library, "kit_attach_skin"));
}

// A library cut short would crash dlopen; it is refused like any other bytes that are none.
TEST(LoadLibraryImage, RefusesBytesThatAreNoWholeLibrary) {
  const std::string image = read_file(SAMPLE_LIBRARY);
  // The last two cases begin as a real library does, so a look at the leading bytes alone would
  // let them through. The sample must be longer than 4096 bytes, or substr would give it whole.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "not a library\n"},
      {"header only", image.substr(0, 64)},
      {"cut inside its first segment", image.substr(0, 4096)},
  };
  for (const auto& c : cases) EXPECT_EQ(load_library_image(c.bytes), nullptr) << c.name;
}

}  // namespace
}  // namespace platform::corelib
