// The installation lock's Linux side: a link in place of the lock file,
// and the handover of the lock to a started program, which inherits the
// descriptor.
#include "platform/installation_lock.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "platform/program_start.h"
#include "support/scratch.h"

namespace qrz::platform {
namespace {

using testing::makeFolders;
using testing::readFile;
using testing::ScopedSetting;
using testing::TempFolder;
using testing::writeFile;

// QRZ_INSTALLATION_LOCK is unset for each test, so that a value from the surrounding environment
// cannot affect the outcome. c_ is declared first because drives_ reads its path.
class InstallationLockOnLinux : public ::testing::Test {
 protected:
  InstallationLockOnLinux() : drives_("QRZ_DRIVES", "C=" + c_.path()), handed_("QRZ_INSTALLATION_LOCK", std::nullopt) {
    makeFolders(c_ / "qrz");
  }
  // symlink_status looks at the name itself, so a link counts as present even if its target is
  // missing.
  bool lockFileExists() const { return std::filesystem::exists(std::filesystem::symlink_status(c_ / "qrz/install.ini.lock")); }

  TempFolder c_;
  ScopedSetting drives_, handed_;
};

TEST_F(InstallationLockOnLinux, ALinkInPlaceOfTheLockFileIsNeverFollowed) {
  writeFile(c_ / "outside", "keep");
  ::symlink((c_ / "outside").c_str(), (c_ / "qrz/install.ini.lock").c_str());
  InstallationLock lock;
  // The outcome is kUnavailable and not kBusy, as nobody holds the lock. The link and its target
  // must both come through unchanged.
  EXPECT_EQ(lock.acquire("c:\\qrz", LockMode::kExclusive), LockOutcome::kUnavailable);
  EXPECT_EQ(readFile(c_ / "outside"), "keep");
  EXPECT_TRUE(std::filesystem::is_symlink(c_ / "qrz/install.ini.lock"));
}

// Looks every 10 milliseconds, at most 1000 times, so a condition that is not met fails the test
// after about ten seconds instead of hanging it.
bool waitFor(const std::function<bool()>& condition) {
  for (int i = 0; i < 1000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The lock goes with the started program, which holds it after this
// process let go, and no one else can step in between.
TEST_F(InstallationLockOnLinux, TheStartedProgramTakesTheLockOver) {
  std::filesystem::copy_file(LOCK_PROBE, c_ / "probe");
  ::chmod((c_ / "probe").c_str(), 0755);
  InstallationLock setup;
  ASSERT_EQ(setup.acquire("c:\\qrz", LockMode::kExclusive), LockOutcome::kHeld);
  ASSERT_TRUE(startProgram("c:\\probe", {"c:\\qrz", "exclusive", c_ / "out", c_ / "done"}, &setup));
  setup.release();
  // The probe opens the file before it writes to it, so the wait is for text and not just for the
  // file.
  ASSERT_TRUE(waitFor([&] { return readFile(c_ / "out").value_or("") != ""; }));
  EXPECT_EQ(readFile(c_ / "out"), "held");
  InstallationLock other;
  EXPECT_EQ(other.acquire("c:\\qrz", LockMode::kShared), LockOutcome::kBusy);
  // The done file lets the probe end. Waiting for the child then makes sure that its hold is gone
  // before the lock file is looked for.
  writeFile(c_ / "done", "");
  int status = 0;
  ASSERT_GT(::waitpid(-1, &status, 0), 0);
  EXPECT_FALSE(lockFileExists());
  EXPECT_EQ(other.acquire("c:\\qrz", LockMode::kExclusive), LockOutcome::kHeld);
}

TEST_F(InstallationLockOnLinux, AProgramStartedWithoutTheLockFindsItBusy) {
  std::filesystem::copy_file(LOCK_PROBE, c_ / "probe");
  ::chmod((c_ / "probe").c_str(), 0755);
  InstallationLock setup;
  ASSERT_EQ(setup.acquire("c:\\qrz", LockMode::kExclusive), LockOutcome::kHeld);
  // Written before the start, so the probe ends as soon as it has recorded its outcome and waiting
  // for it is enough before out is read.
  writeFile(c_ / "done", "");
  ASSERT_TRUE(startProgram("c:\\probe", {"c:\\qrz", "shared", c_ / "out", c_ / "done"}));
  int status = 0;
  ASSERT_GT(::waitpid(-1, &status, 0), 0);
  EXPECT_EQ(readFile(c_ / "out"), "busy");
  EXPECT_TRUE(setup.held());
}

}  // namespace
}  // namespace qrz::platform
