/*
 * Starts a small shell script through startProgram and checks the folder and arguments it
 * recorded. The fixture maps drive C: to a scratch folder and names the record file in the
 * environment, which the child inherits, so both are set before a start. After a successful start
 * a test waits with childEnded before it reads the record, because the script may still be writing
 * until then.
 */
#include "platform/program_start.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/file_services.h"
#include "support/scratch.h"

namespace qrz::platform {
namespace {

using testing::makeFolders;
using testing::readFile;
using testing::ScopedSetting;
using testing::TempFolder;
using testing::writeFile;

// A second stage that records its working folder and then its arguments,
// one per line, into the file named by RECORD_TO.
constexpr const char* kRecorder =
    "#!/bin/sh\n"
    "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$RECORD_TO\"\n";

class ProgramStart : public ::testing::Test {
 protected:
  ProgramStart()
      : drives_("QRZ_DRIVES", "C=" + c_.path()), record_("RECORD_TO", c_ / "args.txt") {
    makeFolders(c_ / "my kit");
    writeFile(c_ / "my kit/setup2.exe", kRecorder);
    ::chmod((c_ / "my kit/setup2.exe").c_str(), 0755);
  }
  // Waits for the started child, which the layer does not do.
  static bool childEnded() {
    int status = 0;
    // Takes whichever child ends first, so a test should have just one running. A script that was
    // killed or returned an error gives false.
    return ::waitpid(-1, &status, 0) > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  TempFolder c_;
  ScopedSetting drives_, record_;
};

TEST_F(ProgramStart, PassesEachArgumentAsItIsWithoutAShell) {
  // A shell would split, expand or run several of these. The empty argument must still arrive and
  // gives a line of its own.
  const std::vector<std::string> arguments{"c:\\my home", "/u", "c:\\user dir;rm -rf x", "$(id)", "*", ""};
  ASSERT_TRUE(startProgram("C:\\MY KIT\\SETUP2.EXE", arguments));
  ASSERT_TRUE(childEnded());
  std::string expected = std::filesystem::current_path().string() + "\n";
  for (const std::string& a : arguments) expected += a + "\n";
  EXPECT_EQ(readFile(c_ / "args.txt"), expected);
}

TEST_F(ProgramStart, RunsInTheCurrentDrivesFolderAfterADriveChange) {
  const std::filesystem::path saved = std::filesystem::current_path();
  ASSERT_EQ(changeDrive(3), 0);
  const bool started = startProgram("C:\\my kit\\setup2.exe", {"c:\\home"});
  // Changing the drive moves the whole test process, so the folder is restored before an assertion
  // can leave the test.
  std::filesystem::current_path(saved);
  ASSERT_TRUE(started);
  ASSERT_TRUE(childEnded());
  // The expected folder has its symbolic links resolved.
  EXPECT_EQ(readFile(c_ / "args.txt"), std::filesystem::canonical(c_.path()).string() + "\nc:\\home\n");
}

TEST_F(ProgramStart, FailsWhenNothingCanBeStarted) {
  // The same working script, but without the execute bit.
  writeFile(c_ / "plain.exe", kRecorder);
  ::chmod((c_ / "plain.exe").c_str(), 0644);
  for (const char* path : {"C:\\my kit\\missing.exe", "C:\\plain.exe", "C:\\my kit", "Q:\\setup2.exe", "setup2.exe"}) {
    EXPECT_FALSE(startProgram(path, {})) << path;
  }
  // No record means that none of the attempts ran the script.
  EXPECT_FALSE(std::filesystem::exists(c_ / "args.txt"));
}

}  // namespace
}  // namespace qrz::platform
