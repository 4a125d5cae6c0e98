// Two setups on one home directory: the lock a run takes before its first
// write into the home directory, the refusal while another holds it, and
// the lock let go when a run ends without handing it over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/installation_lock.h"
#include "run_flow.h"
#include "support/installation_test.h"

namespace qrz::testing {
namespace {

using platform::InstallationLock;
using platform::LockMode;
using platform::LockOutcome;

const Choices kPersonal{SetupType::Personal, InstallKind::Complete, "c:\\qrz", "c:\\qrz\\usr"};
const Choices kCopy{SetupType::Copy, InstallKind::Complete, "c:\\image", ""};

constexpr const char* kBusy = "c:\\qrz is being installed by another setup.\r\nPlease try again when it has finished.";

class HomeLock : public InstallationTest {
 protected:
  HomeLock() { makeKit("C:\\KIT"); }
  bool lockFileThere(const std::string& homeDir) const {
    return std::filesystem::exists(std::filesystem::symlink_status(hostPath(homeDir + "\\install.ini.lock")));
  }
  InstallationLock other;
};

// Start finds the home directory busy: a box, nothing written, the dialog
// open; once the other setup is done, Start installs.
TEST_F(HomeLock, StartRefusesAHomeAnotherSetupInstallsInto) {
  makeDirectory("C:\\qrz");
  ASSERT_EQ(other.acquire("C:\\QRZ", LockMode::kExclusive), LockOutcome::kHeld);
  useStandIns({kPersonal});
  acceptStandIns();
  host.click(IDOK).click(IDOK).answer(IDOK);
  host.inspect([&](HWND) {
    EXPECT_FALSE(exists("C:\\qrz\\install.ini"));
    EXPECT_FALSE(exists("C:\\qrz\\usr\\user.ini"));
    other.release();
  });
  host.click(IDOK);
  runProgram();
  EXPECT_EQ(messageTexts(), std::vector<std::string>{kBusy});
  EXPECT_EQ(problemLines(), std::vector<std::string>{
                                "c:\\qrz is being installed by another setup; try again when it has finished"});
  EXPECT_TRUE(exists("C:\\qrz\\install.ini"));
  ASSERT_TRUE(outcome.secondStageStarted);
  waitForSecondStage();
}

// A Copy setup finds its copy directory busy: the run stops on a failure.
TEST_F(HomeLock, ACopyIntoABusyDirectoryStopsOnAFailure) {
  makeDirectory("C:\\image");
  ASSERT_EQ(other.acquire("C:\\image", LockMode::kShared), LockOutcome::kHeld);
  useStandIns({kCopy});
  acceptStandIns(false);
  host.answer(IDYES).answer(IDOK);
  runProgram();
  ASSERT_EQ(messageTexts().size(), 2u);
  EXPECT_EQ(messageTexts()[1],
            "c:\\image is being installed by another setup.\r\nPlease try again when it has finished.");
  EXPECT_FALSE(exists("C:\\image\\install.ini"));
  EXPECT_TRUE(outcome.stoppedOnFailure);
  EXPECT_FALSE(secondStageStarted());
}

// A run that took the lock and ends without a second stage lets it go
// and leaves no lock file.
TEST_F(HomeLock, ARunThatEndsWithoutTheSecondStageLetsTheHomeGo) {
  writeKitFile("C:\\qrz\\install.ini", "[INSTALL]\r\n");
  ::chmod(hostPath("C:\\qrz\\install.ini").c_str(), 0444);  // Start's copy fails
  useStandIns({kPersonal});
  acceptStandIns();
  host.click(IDOK).click(IDOK).answer(IDOK);
  host.inspect([&](HWND) {
    EXPECT_EQ(other.acquire("c:\\qrz", LockMode::kShared), LockOutcome::kBusy) << "held from Start on";
  });
  host.click(IDCANCEL).answer(IDYES);
  runProgram();
  EXPECT_FALSE(outcome.wizardCompleted);
  EXPECT_FALSE(lockFileThere("C:\\qrz"));
  EXPECT_EQ(other.acquire("c:\\qrz", LockMode::kExclusive), LockOutcome::kHeld);
}

}  // namespace
}  // namespace qrz::testing
