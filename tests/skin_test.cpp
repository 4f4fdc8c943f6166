// Installing the kit's library file beside the program and handing the kit the carried skins,
// seen from outside: a small program that starts as the real one is copied into a fresh folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "skin/carried_files.h"
#include "support/temp_folder.h"
#include "support/watchdog.h"

namespace monitor {
namespace {

namespace fs = std::filesystem;

using testing_support::read_file;

void write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// What a start may change about a file.
struct FileState {
  std::string bytes;
  ino_t inode = 0;
  mode_t mode = 0;
  timespec modified{};
  timespec changed{};

  bool operator==(const FileState& o) const {
    return bytes == o.bytes && inode == o.inode && mode == o.mode &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
  }
};

FileState state_of(const fs::path& path) {
  struct stat s {};
  EXPECT_EQ(::stat(path.c_str(), &s), 0) << path;
  return {read_file(path), s.st_ino, s.st_mode, s.st_mtim, s.st_ctim};
}

struct Start {
  int exit_code = -1;
  std::string output;
};

class KitAtStart : public ::testing::Test {
 protected:
  KitAtStart() { fs::copy_file(SKIN_START_HELPER, folder_ / "market-monitor"); }

  // From now on the program that starts carries `program`'s kit.
  void use_program(const char* program) {
    fs::copy_file(program, folder_ / "market-monitor", fs::copy_options::overwrite_existing);
  }

  Start start(int n) {
    const std::string command =
        "'" + (folder_ / "market-monitor").string() + "' " + std::to_string(n) + " 2>/dev/null";
    Start result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
    const int status = ::pclose(pipe);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
  }

  fs::path kit() const { return folder_ / "skinkit.so"; }

  testing_support::Watchdog watchdog_{std::chrono::seconds(100)};
  testing_support::TempFolder temp_{"skin_test"};
  const fs::path& folder_ = temp_.path();
};

TEST_F(KitAtStart, FirstStartWritesTheCarriedKitAndTheSkinTakes) {
  ASSERT_FALSE(fs::exists(kit()));
  const Start first = start(13);
  EXPECT_EQ(first.exit_code, 0);
  EXPECT_EQ(first.output, "look changed\n");
  EXPECT_EQ(read_file(kit()), kit_library_file());
}

// Starts that race to install the kit each find it whole.
TEST_F(KitAtStart, SimultaneousFirstStartsAllTakeTheSkin) {
  std::vector<std::thread> starts;
  std::vector<Start> results(8);
  for (Start& result : results) starts.emplace_back([&] { result = start(13); });
  for (std::thread& t : starts) t.join();
  for (const Start& result : results) {
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, "look changed\n");
  }
  EXPECT_EQ(read_file(kit()), kit_library_file());
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

TEST_F(KitAtStart, LaterStartsLeaveTheFileAsTheyFindIt) {
  start(13);
  FileState before = state_of(kit());
  EXPECT_EQ(start(13).output, "look changed\n");
  EXPECT_EQ(state_of(kit()), before);

  // The user changes the mode and the times of the installed file.
  ::chmod(kit().c_str(), 0600);
  const timespec long_ago[2] = {{1000000000, 0}, {1000000000, 0}};
  ::utimensat(AT_FDCWD, kit().c_str(), long_ago, 0);
  before = state_of(kit());
  EXPECT_EQ(start(13).output, "look changed\n");
  EXPECT_EQ(state_of(kit()), before);
}

// Only the carried kit's own bytes are loaded: a damaged copy or another library, one that works
// among them, is not.
TEST_F(KitAtStart, AnEmptyDamagedOrForeignFileIsLeftAloneAndTheProgramRunsUnskinned) {
  std::string flipped(kit_library_file());
  flipped[flipped.size() / 2] ^= 0x20;
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "not a library\n"},
      {"ELF header piece", std::string("\x7f"
                                       "ELF\x01\x01",
                                       6)},
      {"kit cut short", std::string(kit_library_file().substr(0, 4096))},
      {"kit with a byte changed", flipped},
      {"kit with a byte more", std::string(kit_library_file()) + '\0'},
      {"foreign library", read_file(RECORDING_KIT)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write(kit(), c.bytes);
    const FileState before = state_of(kit());
    const Start run = start(13);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.output, "look unchanged\n");
    EXPECT_EQ(state_of(kit()), before);
  }
}

TEST_F(KitAtStart, NumbersOutsideTheTableLeaveTheOrdinaryLook) {
  for (int n : {0, 34}) {
    const Start run = start(n);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.output, "look unchanged\n");
  }
  EXPECT_EQ(read_file(kit()), kit_library_file());
}

// A program that carries a recording stand-in for its kit installs and loads it, so the stand-in
// sees the arguments.
TEST_F(KitAtStart, TheKitIsHandedTheChosenSkinAndNothingElse) {
  use_program(RECORDING_START_HELPER);
  for (int n : {13, 1, 33}) {
    SCOPED_TRACE(n);
    ASSERT_EQ(start(n).exit_code, 0);
    const std::string_view skin = carried_skins()[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(read_file(folder_ / "kit_call.txt"),
              "skin " + std::to_string(skin.size()) + " [] 0 0 0\n" + std::string(skin));
  }
  for (int n : {0, 34, -1}) {
    SCOPED_TRACE(n);
    ASSERT_EQ(start(n).exit_code, 0);
    EXPECT_EQ(read_file(folder_ / "kit_call.txt"), "null 0 [] 0 0 0\n");
  }
}

// Nothing but a regular file is read: a FIFO would hold the start for good. A link is followed.
TEST_F(KitAtStart, AKitThatIsNoRegularFileIsLeftAloneAndTheStartGoesOn) {
  const fs::path carried = folder_ / "carried.so";
  write(carried, std::string(kit_library_file()));
  const fs::path fifo = folder_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(folder_ / "folder");
  const struct {
    const char* name;
    fs::path target;  // what skinkit.so links to; empty for the FIFO itself
    const char* look;
  } cases[] = {
      {"FIFO", {}, "look unchanged\n"},
      {"link to a FIFO", fifo, "look unchanged\n"},
      {"link to a folder", folder_ / "folder", "look unchanged\n"},
      {"link to the carried kit", carried, "look changed\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(kit());
    if (c.target.empty()) {
      ASSERT_EQ(::mkfifo(kit().c_str(), 0600), 0);
    } else {
      fs::create_symlink(c.target, kit());
    }
    const Start run = start(13);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.output, c.look);
    EXPECT_EQ(fs::symlink_status(kit()).type(),
              c.target.empty() ? fs::file_type::fifo : fs::file_type::symlink);
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(KitAtStart, TheKitIsWrittenReadableByAllAndWritableByItsOwnerWhateverTheUmask) {
  const mode_t earlier = ::umask(0);
  const Start run = start(13);
  ::umask(earlier);
  EXPECT_EQ(run.output, "look changed\n");
  struct stat s {};
  ASSERT_EQ(::stat(kit().c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 07777, 0644u);
}

TEST(CarriedFiles, TheKitIsTheBuiltLibrary) {
  EXPECT_EQ(kit_library_file().substr(0, 4),
            "\x7f"
            "ELF");
  EXPECT_EQ(kit_library_file(), read_file(SKINKIT_FILE));
}

}  // namespace
}  // namespace monitor
