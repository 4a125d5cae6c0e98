// The start of a program through CreateProcess: one command line that the
// started program's run-time library splits into the arguments given.
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "platform/program_start.h"
#include "support/scratch.h"

namespace qrz::platform {
namespace {

using testing::makeFolders;
using testing::readFile;
using testing::ScopedSetting;
using testing::ScratchDrive;

// Runs a copy of the probe from a folder with a blank in its name, so the program path itself has
// to survive the command line. The place of the record travels in the environment, which leaves
// the arguments free for the test.
class ProgramStartOnWindows : public ::testing::Test {
 protected:
  ProgramStartOnWindows() : record_("RECORD_TO", drive_.drivePath("args.txt")) {
    makeFolders(drive_.hostPath("my kit"));
    std::filesystem::copy_file(ARGUMENT_PROBE, drive_.hostPath("my kit/setup2.exe"));
  }
  // The record once the started program has written it whole.
  std::optional<std::string> record() const {
    // The file is looked for up to 1000 times, 10 ms apart, which gives the started program about
    // ten seconds.
    for (int i = 0; i < 1000; ++i) {
      if (std::optional<std::string> text = readFile(drive_.hostPath("args.txt"))) return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
  }
  ScratchDrive drive_;
  ScopedSetting record_;
};

TEST_F(ProgramStartOnWindows, EachArgumentArrivesAsItWasGiven) {
  // The last argument is the hard one: in quotes, its final backslash would escape the closing
  // quote unless it is doubled. The empty one would vanish without quotes.
  const std::vector<std::string> arguments{"c:\\my home", "/u", "c:\\user dir;rm -rf x", "*", "",
                                           "say \"hi\"", "c:\\tail\\", "c:\\tail dir\\"};
  ASSERT_TRUE(startProgram(drive_.drivePath("my kit\\setup2.exe"), arguments));
  // The record begins with the program's working folder, which has to be the test's own.
  std::string expected = std::filesystem::current_path().string() + "\n";
  for (const std::string& a : arguments) expected += a + "\n";
  EXPECT_EQ(record(), expected);
}

TEST_F(ProgramStartOnWindows, FailsWhenNothingCanBeStarted) {
  for (const std::string& path : {drive_.drivePath("my kit\\missing.exe"), drive_.drivePath("my kit"),
                                  std::string("Q:\\setup2.exe")}) {
    EXPECT_FALSE(startProgram(path, {})) << path;
  }
}

}  // namespace
}  // namespace qrz::platform
