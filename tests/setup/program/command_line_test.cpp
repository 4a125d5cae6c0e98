// The built setup's command line and its refusals before any dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/scratch.h"
#include "support/script_text.h"

namespace qrz::testing {
namespace {

using qrz::test::ProgramOptions;
using qrz::test::ProgramResult;

// Runs the built setup program as a child process and judges it by its exit code and its output.
// The first tests start it through this helper, which sets QRZ_DRIVES for the one run and removes
// it afterwards. The fixture further down instead copies the program into a kit folder of its own
// and answers the dialogs from a file, so a whole run can go ahead without a terminal.
ProgramResult runSetup(const std::vector<std::string>& arguments, const std::string& drives = "C=/tmp") {
  ::setenv("QRZ_DRIVES", drives.c_str(), 1);
  ProgramOptions options;
  // The refusals go to standard error, and the tests look for them in the one joined output.
  options.joinErrors = true;
  ProgramResult result = qrz::test::runProgram(SETUP_PROGRAM, arguments, options);
  ::unsetenv("QRZ_DRIVES");
  return result;
}

TEST(SetupCommandLine, HelpAndVersionEndWithZero) {
  const ProgramResult help = runSetup({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* part : {"usage: setup", "QRZ_DRIVES", "QRZ_WINDIR", "XDG_CONFIG_HOME", "QRZ_REGISTRY_MACHINE",
                           "QRZ_ADMIN_GROUPS", "install.ins, setup.hlp and setup2.exe"}) {
    EXPECT_NE(help.output.find(part), std::string::npos) << part;
  }
  const ProgramResult version = runSetup({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // rfind with position 0 tests for a prefix, so the version text after it may change freely.
  EXPECT_EQ(version.output.rfind("setup (Quorix/NT installation kit) ", 0), 0u) << version.output;
}

// Each ends with exit code 2 and its line on standard error.
TEST(SetupCommandLine, RefusesBeforeAnyDialog) {
  // The output column holds the start of what is printed, and lines is the exact number of line
  // ends in all of it.
  const struct {
    std::vector<std::string> arguments;
    const char* drives;
    const char* output;
    long lines;
  } cases[] = {
      {{"--bogus"}, "C=/tmp", "setup: unknown argument '--bogus'\nTry 'setup --help' for more information.\n", 2},
      {{}, "C=tmp", "setup: QRZ_DRIVES: \"C=tmp\": ", 1},
      {{}, "C=/tmp", "setup: no terminal: setup shows its dialogs on a terminal, so start it from one (or answer them from a file with --answers)\n", 1},
      {{"--record", "/nonexistent-folder/run.ans"}, "C=/tmp", "setup: cannot write the answers to /nonexistent-folder/run.ans\n", 1},
      {{"--record", "/tmp"}, "C=/tmp", "setup: cannot write the answers to /tmp\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    const ProgramResult result = runSetup(c.arguments, c.drives);
    EXPECT_EQ(result.exitCode, 2);
    // A prefix is compared because the QRZ_DRIVES case lists only the beginning of its message;
    // the line count below then catches any extra line.
    EXPECT_EQ(result.output.rfind(c.output, 0), 0u) << result.output;
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), c.lines) << result.output;
  }
}

// The built setup in a kit of its own on drive C:, answered from a file.
class SetupInAKit : public ::testing::Test {
 protected:
  // The drive, the configuration folder and the machine's registry file all lie in the temporary
  // folder, which keeps the run away from the user's own settings.
  SetupInAKit()
      : drives_("QRZ_DRIVES", "C=" + folder_.path()),
        config_("XDG_CONFIG_HOME", folder_ / "config"),
        machine_("QRZ_REGISTRY_MACHINE", folder_ / "machine.reg") {
    platform::testing::makeFolders(folder_ / "kit");
    // The copy puts the program next to the install.ins written below, as in a real kit.
    std::filesystem::copy_file(SETUP_PROGRAM, folder_ / "kit/setup.exe");
    platform::testing::writeFile(folder_ / "kit/install.ins", standardScript().text());
  }
  // Writes the answers afresh for each run, so one test can start the program several times;
  // further arguments follow --answers.
  ProgramResult run(const std::string& answers, std::vector<std::string> more = {}) {
    platform::testing::writeFile(folder_ / "answers.txt", answers);
    std::vector<std::string> arguments{"--answers", folder_ / "answers.txt"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    ProgramOptions options;
    options.joinErrors = true;
    return qrz::test::runProgram(folder_ / "kit/setup.exe", arguments, options);
  }

  // folder_ must come first: the settings are built from its path, and they are restored before it
  // is removed.
  platform::testing::TempFolder folder_;
  platform::testing::ScopedSetting drives_, config_, machine_;
};

// Cancels the first dialog and answers Yes to the message box that follows, which gives a short
// run that installs nothing.
constexpr const char* kCancel = "[setup type]\nbutton = Cancel\n[message]\nanswer = Yes\n";

// A log that loses lines is no record of the run: the run fails, whatever
// it came to otherwise.
TEST_F(SetupInAKit, ALogThatCannotBeWrittenEndsTheRunWithFour) {
  // This run is the control: with a writable log the same answers end with 1, so the 4 below can
  // only come from the log.
  const ProgramResult cancelled = run(kCancel, {"--log", folder_ / "log.txt"});
  EXPECT_EQ(cancelled.exitCode, 1) << cancelled.output;
  // On Linux /dev/full can be opened but every write to it fails for lack of space, so the loss
  // shows up during the run and not at the opening of the log.
  const ProgramResult lost = run(kCancel, {"--log", "/dev/full"});
  EXPECT_EQ(lost.exitCode, 4) << lost.output;
  EXPECT_EQ(lost.output, "setup: cannot write the log /dev/full: lines of it are lost\n");
}

}  // namespace
}  // namespace qrz::testing
