// A FIFO, a folder or a device where the setup expects a file: every
// service answers as for a missing file at once, and none waits for a
// writer that never comes.
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/file_services.h"
#include "platform/help_file.h"
#include "platform/profile_functions.h"
#include "platform/registry.h"
#include "support/scratch.h"

namespace qrz::platform {
namespace {

using testing::makeFolders;
using testing::readFile;
using testing::runWithTimeLimit;
using testing::ScopedSetting;
using testing::TempFolder;
using testing::writeFile;

// Far beyond what any of the calls needs, even on a loaded machine; a call
// that blocks in open never ends by itself.
constexpr unsigned kTimeLimitSeconds = 30;

// Maps drive A: and both registry settings into one scratch folder, then puts FIFOs and a folder
// at the names the services open. A plain open of a FIFO for reading waits until some process
// opens it for writing, and no process here does.
class NonRegularFiles : public ::testing::Test {
 protected:
  NonRegularFiles()
      : drives_("QRZ_DRIVES", "A=" + a_.path()),
        config_("XDG_CONFIG_HOME", a_ / "config"),
        machine_("QRZ_REGISTRY_MACHINE", a_ / "machine.reg") {
    makeFolders(a_ / "config/quorix");
    makeFolders(a_ / "folder.ini");
    // The last name lies in config/quorix, and mkfifo makes no parent folders, so that folder has
    // to exist before this loop.
    for (const char* name : {"install.ins", "setup.hlp", "setup2.exe", "user.ini", "config/quorix/registry.reg"}) {
      EXPECT_EQ(::mkfifo((a_ / name).c_str(), 0666), 0) << name << ": " << std::strerror(errno);
    }
  }
  // Declared first because the initialisers of the settings below use its path.
  TempFolder a_;
  ScopedSetting drives_, config_, machine_;
};

TEST_F(NonRegularFiles, CountAsMissingWithoutBlocking) {
  // An entry returns true when its service gave the missing-file answer, so the loop can treat
  // them alike. For a profile read that answer is the caller's default: "none" with its length 4,
  // or the integer 7.
  const struct {
    const char* what;
    std::function<bool()> answersAsMissing;
  } cases[] = {
      {"profile string",
       [] {
         char buffer[16];
         return GetPrivateProfileStringA("setup", "NAME", "none", buffer, sizeof buffer, "A:\\install.ins") == 4 &&
                std::strcmp(buffer, "none") == 0;
       }},
      {"profile integer", [] { return GetPrivateProfileIntA("setup", "NDISKS", 7, "A:\\INSTALL.INS") == 7; }},
      {"profile string of a folder",
       [] {
         char buffer[16];
         return GetPrivateProfileStringA("S", "k", "", buffer, sizeof buffer, "A:\\folder.ini") == 0;
       }},
      {"help topic", [] { return readHelpTopic("A:\\setup.hlp", 100).status == HelpStatus::kFileMissing; }},
      {"registry file",
       [] {
         RegKey key = 0;
         return RegOpenKeyExA(kRegCurrentUser, "Software", 0, kRegRead, &key) == kRegFileNotFound;
       }},
      {"copy source", [] { return !CopyFileA("A:\\setup2.exe", "A:\\copy.exe", false); }},
      {"existence test", [] { return !fileExists("A:\\setup2.exe") && !fileExists("A:\\folder.ini"); }},
      {"existence test of a device", [] { return !fileExists("A:\\null"); }},
      {"profile write", [] { return !WritePrivateProfileStringA("INSTALL", "DOVECTOR", "AB", "A:\\user.ini"); }},
  };
  // The device is reached through a link, so the existence test has to judge what the link leads
  // to.
  ASSERT_EQ(::symlink("/dev/null", (a_ / "null").c_str()), 0);
  for (const auto& c : cases) {
    const int code = runWithTimeLimit(kTimeLimitSeconds, [&c] { return c.answersAsMissing() ? 0 : 1; });
    EXPECT_EQ(code, 0) << c.what << (code == -1 ? ": still waiting after the time limit" : ": a wrong answer");
  }
  // lstat looks at the entry itself. A write that builds a new file and moves it into place would
  // leave a regular file here.
  struct stat info {};
  ASSERT_EQ(::lstat((a_ / "user.ini").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the write replaced the FIFO";
  EXPECT_FALSE(readFile(a_ / "copy.exe"));
}

}  // namespace
}  // namespace qrz::platform
