// The installation lock's Windows side: its handover to a started program
// through an inherited handle (installation_lock_test has the rest).
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "platform/installation_lock.h"
#include "platform/program_start.h"
#include "support/scratch.h"

namespace qrz::platform {
namespace {

using testing::makeFolders;
using testing::readFile;
using testing::ScopedSetting;
using testing::ScratchDrive;
using testing::writeFile;

bool waitFor(const std::function<bool()>& condition) {
  for (int i = 0; i < 1000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

class InstallationLockOnWindows : public ::testing::Test {
 protected:
  InstallationLockOnWindows() : handed_("QRZ_INSTALLATION_LOCK", std::nullopt) {
    makeFolders(drive_.hostPath("qrz"));
    std::filesystem::copy_file(LOCK_PROBE, drive_.hostPath("probe.exe"));
  }
  bool lockFileExists() const { return std::filesystem::exists(drive_.hostPath("qrz/install.ini.lock")); }
  std::string home() const { return drive_.drivePath("qrz"); }
  // The probe's outcome once it has written one.
  std::optional<std::string> probeOutcome() const {
    std::optional<std::string> outcome;
    waitFor([&] {
      outcome = readFile(drive_.hostPath("out"));
      return outcome && !outcome->empty();
    });
    return outcome;
  }
  bool startProbe(const char* mode, InstallationLock* handOver) {
    return startProgram(drive_.drivePath("probe.exe"),
                        {home(), mode, drive_.drivePath("out"), drive_.drivePath("done")}, handOver);
  }

  ScratchDrive drive_;
  ScopedSetting handed_;
};

// The lock goes with the started program, which holds it once this process
// let go, and no one else can step in between.
TEST_F(InstallationLockOnWindows, TheStartedProgramTakesTheLockOver) {
  InstallationLock setup;
  ASSERT_EQ(setup.acquire(home(), LockMode::kExclusive), LockOutcome::kHeld);
  ASSERT_TRUE(startProbe("exclusive", &setup));
  setup.release();
  EXPECT_EQ(probeOutcome(), "held");
  InstallationLock other;
  EXPECT_EQ(other.acquire(home(), LockMode::kShared), LockOutcome::kBusy);
  writeFile(drive_.hostPath("done"), "");
  EXPECT_TRUE(waitFor([&] { return !lockFileExists(); })) << "the probe did not let the lock go";
  EXPECT_EQ(other.acquire(home(), LockMode::kExclusive), LockOutcome::kHeld);
}

TEST_F(InstallationLockOnWindows, AProgramStartedWithoutTheLockFindsItBusy) {
  InstallationLock setup;
  ASSERT_EQ(setup.acquire(home(), LockMode::kExclusive), LockOutcome::kHeld);
  writeFile(drive_.hostPath("done"), "");
  ASSERT_TRUE(startProbe("shared", nullptr));
  EXPECT_EQ(probeOutcome(), "busy");
  EXPECT_TRUE(setup.held());
}

}  // namespace
}  // namespace qrz::platform
