// The installation lock on either system: writers and readers, the lock
// file's removal by its last holder.
#include "platform/installation_lock.h"

#include <cctype>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/scratch.h"

namespace qrz::platform {
namespace {

using testing::makeFolders;
using testing::ScopedSetting;
using testing::ScratchDrive;
using testing::writeFile;

// The fixture clears QRZ_INSTALLATION_LOCK, so each lock is taken afresh and not affected by a
// value set outside the test.
class InstallationLockTest : public ::testing::Test {
 protected:
  InstallationLockTest() : handed_("QRZ_INSTALLATION_LOCK", std::nullopt) { makeFolders(drive_.hostPath("qrz")); }
  bool lockFileExists() const {
    return std::filesystem::exists(std::filesystem::symlink_status(drive_.hostPath("qrz/install.ini.lock")));
  }
  std::string home() const { return drive_.drivePath("qrz"); }

  ScratchDrive drive_;
  ScopedSetting handed_;
};

std::string upperCase(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, which a plain char may hold.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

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
    // Both locks live for one row only, so their destructors must let go or the next row's first
    // acquire would not be held.
    InstallationLock first;
    InstallationLock second;
    ASSERT_EQ(first.acquire(home(), c.first), LockOutcome::kHeld);
    // The second lock names the same home in capitals and with a closing backslash. Both spellings
    // must lead to one lock, or the busy rows would come out as held.
    EXPECT_EQ(second.acquire(upperCase(home()) + "\\", c.second), c.expected);
    EXPECT_EQ(second.held(), c.expected == LockOutcome::kHeld);
  }
}

TEST_F(InstallationLockTest, TheLastHolderRemovesTheLockFile) {
  InstallationLock first;
  InstallationLock second;
  ASSERT_EQ(first.acquire(home(), LockMode::kShared), LockOutcome::kHeld);
  ASSERT_EQ(second.acquire(home(), LockMode::kShared), LockOutcome::kHeld);
  EXPECT_TRUE(lockFileExists());
  first.release();
  EXPECT_TRUE(lockFileExists());  // the other reader still holds it
  InstallationLock writer;
  // A busy outcome must leave the object fit for another try, as the same writer acquires the lock
  // below.
  EXPECT_EQ(writer.acquire(home(), LockMode::kExclusive), LockOutcome::kBusy);
  second.release();
  EXPECT_FALSE(lockFileExists());
  EXPECT_EQ(writer.acquire(home(), LockMode::kExclusive), LockOutcome::kHeld);
}

TEST_F(InstallationLockTest, AFileLeftByACrashIsTakenAgain) {
  // The lock is a hold on the file and not the file's mere presence, so a file without a holder
  // does not count as busy.
  writeFile(drive_.hostPath("qrz/install.ini.lock"), "");
  InstallationLock lock;
  EXPECT_EQ(lock.acquire(home(), LockMode::kExclusive), LockOutcome::kHeld);
}

TEST_F(InstallationLockTest, AHomeOnNoDriveHasNoLock) {
  InstallationLock lock;
  // A home that cannot be reached gives kUnavailable, which sets it apart from kBusy, where trying
  // again later may succeed.
  EXPECT_EQ(lock.acquire("q:\\qrz", LockMode::kExclusive), LockOutcome::kUnavailable);
  EXPECT_FALSE(lock.held());
}

}  // namespace
}  // namespace qrz::platform
