// The installation lock of the home directory as the second stage holds it:
// a Personal, Shared or Copy setup alone, a User setup beside other User
// setups; the lock setup hands over taken over; no lock file left behind.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/installation_lock.h"
#include "platform/program_start.h"
#include "support/second_stage.h"

namespace qrz::kittest {
namespace {

using platform::InstallationLock;
using platform::LockMode;
using platform::LockOutcome;

class SecondStageLock : public SecondStage {
 protected:
  bool lockFileLeft() const { return drives.filesIn("C:\\quorix").count(platform::kInstallationLockFile) != 0; }
};

struct HolderCase {
  const char* name;
  char setupType;  // P or U, the second stage's
  LockMode held;   // how another installation holds the lock meanwhile
  bool runs;       // whether the second stage runs beside it
};

void PrintTo(const HolderCase& c, std::ostream* out) { *out << c.name; }

class LockHeldElsewhere : public SecondStageLock, public ::testing::WithParamInterface<HolderCase> {};

TEST_P(LockHeldElsewhere, OnlyReadersShareIt) {
  const HolderCase& c = GetParam();
  drives.placeKit("K:\\");
  const bool user = c.setupType == 'U';
  if (user) {
    userHandover();
  } else {
    personalHandover("K:\\", 'H', "AB", "U", "MR");
  }
  const std::string userDir = user ? "C:\\users\\ann" : "C:\\quorix\\user";
  InstallationLock other;
  ASSERT_EQ(other.acquire("c:\\quorix", c.held), LockOutcome::kHeld);
  const ProgramRun run = user ? runUser() : runPersonal();
  if (c.runs) {
    EXPECT_EQ(run.exitCode, 0) << run.output;
    drives.expectParts(userDir, "UV", kUserFiles);
  } else {
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_TRUE(
        contains(run.output, "setup2: another setup is installing into c:\\quorix; try again when it has finished"))
        << run.output;
    EXPECT_TRUE(contains(run.output, "setup2: nothing was installed")) << run.output;
    EXPECT_EQ(drives.filesIn(userDir), kUserFiles);
    EXPECT_EQ(platform::testing::folderEntries(drives.host(userDir)).size(), kUserFiles.size());
  }
  EXPECT_EQ(drives.filesIn("C:\\quorix"), (std::set<std::string>{"install.ini", platform::kInstallationLockFile}));
  other.release();
  EXPECT_FALSE(lockFileLeft());
}

INSTANTIATE_TEST_SUITE_P(Holders, LockHeldElsewhere,
                         ::testing::Values(HolderCase{"PersonalBesideAWriter", 'P', LockMode::kExclusive, false},
                                           HolderCase{"PersonalBesideAReader", 'P', LockMode::kShared, false},
                                           HolderCase{"UserBesideAWriter", 'U', LockMode::kExclusive, false},
                                           HolderCase{"UserBesideAnotherReader", 'U', LockMode::kShared, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// setup starts the second stage with its lock; the second stage holds it
// from there on (were it to take a lock of its own, it would find the one
// it was handed in its way) and removes the file when it is done.
TEST_F(SecondStageLock, TheLockSetupHandsOverIsTakenOver) {
  drives.placeKit("K:\\");
  personalHandover("K:\\", 'H', "AB", "U", "MR");
  const std::string program = placeSecondStage("C:\\quorix\\user");
  InstallationLock setup;
  ASSERT_EQ(setup.acquire("c:\\quorix", LockMode::kExclusive), LockOutcome::kHeld);
  ASSERT_TRUE(platform::startProgram(program, kPersonalArguments, &setup));
  setup.release();
  int status = 0;
  ASSERT_GT(::waitpid(-1, &status, 0), 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  drives.expectParts("C:\\quorix", "AB", kHomeFiles);
  drives.expectParts("C:\\quorix\\user", "U", kUserFiles);
}

}  // namespace
}  // namespace qrz::kittest
