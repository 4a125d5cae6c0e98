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

class InstallationLockTest : public ::testing::Test {
 protected:
  InstallationLockTest() : drives_("QRZ_DRIVES", "C=" + c_.path()), handed_("QRZ_INSTALLATION_LOCK", std::nullopt) {
    makeFolders(c_ / "qrz");
  }
  bool lockFileExists() const { return std::filesystem::exists(std::filesystem::symlink_status(c_ / "qrz/install.ini.lock")); }

  TempFolder c_;
  ScopedSetting drives_, handed_;
};

struct LockCase {
  LockMode first;
  LockMode second;
  LockOutcome expected;
};

TEST_F(InstallationLockTest, AWriterExcludesEveryoneAndReadersShare) {
  const LockCase cases[] = {
      {LockMode::kExclusive, LockMode::kExclusive, LockOutcome::kBusy},
      {LockMode::kExclusive, LockMode::kShared, LockOutcome::kBusy},
      {LockMode::kShared, LockMode::kExclusive, LockOutcome::kBusy},
      {LockMode::kShared, LockMode::kShared, LockOutcome::kHeld},
  };
  for (const LockCase& c : cases) {
    InstallationLock first;
    InstallationLock second;
    ASSERT_EQ(first.acquire("c:\\qrz", c.first), LockOutcome::kHeld);
    EXPECT_EQ(second.acquire("C:\\QRZ\\", c.second), c.expected);
    EXPECT_EQ(second.held(), c.expected == LockOutcome::kHeld);
  }
}

TEST_F(InstallationLockTest, TheLastHolderRemovesTheLockFile) {
  InstallationLock first;
  InstallationLock second;
  ASSERT_EQ(first.acquire("c:\\qrz", LockMode::kShared), LockOutcome::kHeld);
  ASSERT_EQ(second.acquire("c:\\qrz", LockMode::kShared), LockOutcome::kHeld);
  EXPECT_TRUE(lockFileExists());
  first.release();
  EXPECT_TRUE(lockFileExists());  // the other reader still holds it
  InstallationLock writer;
  EXPECT_EQ(writer.acquire("c:\\qrz", LockMode::kExclusive), LockOutcome::kBusy);
  second.release();
  EXPECT_FALSE(lockFileExists());
  EXPECT_EQ(writer.acquire("c:\\qrz", LockMode::kExclusive), LockOutcome::kHeld);
}

TEST_F(InstallationLockTest, AFileLeftByACrashIsTakenAgain) {
  writeFile(c_ / "qrz/install.ini.lock", "");
  InstallationLock lock;
  EXPECT_EQ(lock.acquire("c:\\qrz", LockMode::kExclusive), LockOutcome::kHeld);
}

TEST_F(InstallationLockTest, ALinkInPlaceOfTheLockFileIsNeverFollowed) {
  writeFile(c_ / "outside", "keep");
  ::symlink((c_ / "outside").c_str(), (c_ / "qrz/install.ini.lock").c_str());
  InstallationLock lock;
  EXPECT_EQ(lock.acquire("c:\\qrz", LockMode::kExclusive), LockOutcome::kUnavailable);
  EXPECT_EQ(readFile(c_ / "outside"), "keep");
  EXPECT_TRUE(std::filesystem::is_symlink(c_ / "qrz/install.ini.lock"));
}

TEST_F(InstallationLockTest, AHomeOnNoDriveHasNoLock) {
  InstallationLock lock;
  EXPECT_EQ(lock.acquire("q:\\qrz", LockMode::kExclusive), LockOutcome::kUnavailable);
  EXPECT_FALSE(lock.held());
}

bool waitFor(const std::function<bool()>& condition) {
  for (int i = 0; i < 1000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The lock goes with the started program, which holds it after this
// process let go, and no one else can step in between.
TEST_F(InstallationLockTest, TheStartedProgramTakesTheLockOver) {
  std::filesystem::copy_file(LOCK_PROBE, c_ / "probe");
  ::chmod((c_ / "probe").c_str(), 0755);
  InstallationLock setup;
  ASSERT_EQ(setup.acquire("c:\\qrz", LockMode::kExclusive), LockOutcome::kHeld);
  ASSERT_TRUE(startProgram("c:\\probe", {"c:\\qrz", "exclusive", c_ / "out", c_ / "done"}, &setup));
  setup.release();
  ASSERT_TRUE(waitFor([&] { return readFile(c_ / "out").value_or("") != ""; }));
  EXPECT_EQ(readFile(c_ / "out"), "held");
  InstallationLock other;
  EXPECT_EQ(other.acquire("c:\\qrz", LockMode::kShared), LockOutcome::kBusy);
  writeFile(c_ / "done", "");
  int status = 0;
  ASSERT_GT(::waitpid(-1, &status, 0), 0);
  EXPECT_FALSE(lockFileExists());
  EXPECT_EQ(other.acquire("c:\\qrz", LockMode::kExclusive), LockOutcome::kHeld);
}

TEST_F(InstallationLockTest, AProgramStartedWithoutTheLockFindsItBusy) {
  std::filesystem::copy_file(LOCK_PROBE, c_ / "probe");
  ::chmod((c_ / "probe").c_str(), 0755);
  InstallationLock setup;
  ASSERT_EQ(setup.acquire("c:\\qrz", LockMode::kExclusive), LockOutcome::kHeld);
  writeFile(c_ / "done", "");
  ASSERT_TRUE(startProgram("c:\\probe", {"c:\\qrz", "shared", c_ / "out", c_ / "done"}));
  int status = 0;
  ASSERT_GT(::waitpid(-1, &status, 0), 0);
  EXPECT_EQ(readFile(c_ / "out"), "busy");
  EXPECT_TRUE(setup.held());
}

}  // namespace
}  // namespace qrz::platform
