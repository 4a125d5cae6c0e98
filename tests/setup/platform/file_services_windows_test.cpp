// The file services on Windows: the system's answers, and the layer's own
// rules kept on top of them (only a disk file exists; QRZ_DISK_FREE).
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/drive_paths.h"
#include "platform/file_services.h"
#include "platform/profile_functions.h"
#include "support/scratch.h"

namespace qrz::platform {
namespace {

using testing::makeFolders;
using testing::readFile;
using testing::ScopedSetting;
using testing::ScratchDrive;
using testing::writeFile;

// Each test starts with kit\install.ins on a scratch drive. path gives the name handed to the
// functions under test, while hostPath serves the direct file access that prepares and checks
// them.
class FileServicesOnWindows : public ::testing::Test {
 protected:
  FileServicesOnWindows() {
    makeFolders(drive_.hostPath("kit"));
    writeFile(drive_.hostPath("kit/install.ins"), "[setup]\r\n");
  }
  std::string path(const std::string& name) const { return drive_.drivePath(name); }
  ScratchDrive drive_;
};

TEST_F(FileServicesOnWindows, OnlyADiskFileExists) {
  EXPECT_TRUE(fileExists(path("kit\\install.ins")));
  EXPECT_FALSE(fileExists(path("kit")));
  EXPECT_FALSE(fileExists(path("kit\\missing.ins")));
  // NUL names a device, not a disk file, even with a folder in front of it.
  EXPECT_FALSE(fileExists("NUL"));
  EXPECT_FALSE(fileExists(path("kit\\NUL")));
}

TEST_F(FileServicesOnWindows, FindFirstReportsTheRunTimeAttributes) {
  // On Windows a file without write permissions carries the read-only attribute, which findFirst
  // has to report.
  std::filesystem::permissions(drive_.hostPath("kit/install.ins"), std::filesystem::perms::owner_write | std::filesystem::perms::group_write | std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  const FoundEntry folder = findFirst(path("kit"));
  ASSERT_TRUE(folder.found);
  EXPECT_EQ(folder.attributes & kAttributeDirectory, kAttributeDirectory);
  const FoundEntry file = findFirst(path("kit\\INSTALL.*"));
  ASSERT_TRUE(file.found);
  EXPECT_EQ(file.name, "install.ins");
  // The mask leaves out other attributes, such as the archive bit that Windows sets on new files,
  // which would upset the comparison.
  EXPECT_EQ(file.attributes & (kAttributeReadOnly | kAttributeDirectory), kAttributeReadOnly);
  EXPECT_FALSE(findFirst(path("kit\\*.hlp")).found);
}

TEST_F(FileServicesOnWindows, MakeDirectoryGivesTheRunTimeErrorCode) {
  EXPECT_EQ(makeDirectory(path("kit\\new")), 0);
  EXPECT_TRUE(std::filesystem::is_directory(drive_.hostPath("kit/new")));
  // The result is an errno value, with 0 for success. Only the last folder of the path is made, so
  // a missing parent gives ENOENT instead of being created on the way.
  EXPECT_EQ(makeDirectory(path("kit\\new")), EEXIST);
  EXPECT_EQ(makeDirectory(path("kit\\none\\new")), ENOENT);
}

TEST_F(FileServicesOnWindows, CopyFileReplacesATargetUnlessToldNotTo) {
  writeFile(drive_.hostPath("kit/install.ini"), "old");
  // True as the last argument means to fail if the target exists, so the old contents must survive
  // this call.
  EXPECT_FALSE(CopyFileA(path("kit\\install.ins"), path("kit\\install.ini"), true));
  EXPECT_EQ(readFile(drive_.hostPath("kit/install.ini")), "old");
  EXPECT_TRUE(CopyFileA(path("kit\\install.ins"), path("kit\\install.ini"), false));
  EXPECT_EQ(readFile(drive_.hostPath("kit/install.ini")), "[setup]\r\n");
  EXPECT_FALSE(CopyFileA(path("kit\\missing.ins"), path("kit\\copy.ini"), false));
  EXPECT_FALSE(CopyFileA(path("kit\\install.ins"), path("kit\\install.ins"), false));
}

TEST_F(FileServicesOnWindows, WritesStayWhereTheyAreAsked) {
  // Here the host path is the drive path itself, so both functions give back the text they were
  // given, whether or not the file exists.
  EXPECT_EQ(writableHostPathOf(path("kit\\new\\file.ini")), path("kit\\new\\file.ini"));
  EXPECT_EQ(hostPathOf(path("kit\\install.ins")), path("kit\\install.ins"));
}

// The links links_on_wine.sh makes: a write through one that leads off the
// drive is refused, one within the drive is followed. Windows shows a link
// that leads nowhere as a reparse point, which is refused too; Wine shows
// it as nothing at all, so there it is not tried.
TEST(LinksOnWindows, AWriteStaysOnItsDrive) {
  const char* links = std::getenv("QRZ_TEST_LINKS");
  if (links == nullptr) GTEST_SKIP() << "needs the links of links_on_wine.sh";
  const std::string folder = links;
  std::vector<std::string> refused{"away\\install.ini", "away\\new\\fonts", "away"};
  // GetFileAttributesA reports on the link itself and not on its target, so a link that leads
  // nowhere still has attributes where the system shows it.
  if (::GetFileAttributesA((folder + "\\nowhere").c_str()) != INVALID_FILE_ATTRIBUTES) {
    refused.insert(refused.end(), {"nowhere", "nowhere\\install.ini"});
  }
  for (const std::string& name : refused) {
    const std::string path = folder + "\\" + name;
    EXPECT_FALSE(writableHostPathOf(path)) << path;
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", path.c_str())) << path;
    // The refusal comes back as EACCES, which a caller can tell from the ENOENT of a missing
    // parent.
    EXPECT_EQ(makeDirectory(path + "\\made"), EACCES) << path;
  }
  EXPECT_FALSE(CopyFileA(folder + "\\inside\\..\\..\\windows\\win.ini", folder + "\\away\\win.ini", false));
  const std::string inside = folder + "\\inside\\install.ini";
  // The link is followed only to decide whether the write is allowed; the path comes back as
  // given, not as the link's target.
  EXPECT_EQ(writableHostPathOf(inside), inside);
  EXPECT_TRUE(WritePrivateProfileStringA("S", "k", "v", inside.c_str()));
  EXPECT_EQ(makeDirectory(folder + "\\inside\\made"), 0);
}

TEST_F(FileServicesOnWindows, TheFreeSpaceIsTheDrivesUnlessTheSettingFixesIt) {
  // Drives are numbered from 1 for A:, and the letter may come in either case: both c and C give
  // 3.
  const int number = path("")[0] - (path("")[0] >= 'a' ? 'a' : 'A') + 1;
  const std::string letter(1, path("")[0]);
  DiskFree free;
  {
    const ScopedSetting fixed("QRZ_DISK_FREE", letter + "=110");
    // The setting counts in kilobytes, so C=110 must come back as 110 once the cluster figures are
    // multiplied out.
    ASSERT_EQ(getDiskFree(static_cast<unsigned>(number), free), 0);
    EXPECT_EQ(freeKilobytes(free), 110u);
  }
  {
    // The word none makes the query itself fail, which is not the same as a drive with no space
    // left.
    const ScopedSetting fails("QRZ_DISK_FREE", letter + "=none");
    EXPECT_NE(getDiskFree(static_cast<unsigned>(number), free), 0);
  }
  // Cleared so that figures left by the fixed setting cannot satisfy the checks below. Both
  // settings ended with their blocks, so this call gets the drive's own figures.
  free = {};
  ASSERT_EQ(getDiskFree(static_cast<unsigned>(number), free), 0);
  EXPECT_GT(free.totalClusters, 0u);
  EXPECT_GT(free.bytesPerSector, 0u);
  EXPECT_LE(free.availableClusters, free.totalClusters);
}

}  // namespace
}  // namespace qrz::platform
