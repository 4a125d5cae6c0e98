/*
 * Checks the number that GetDriveTypeA gives for a root such as "C:\". A type written in
 * QRZ_DRIVES decides at once. Without one the mapped folder decides: 1 if it is missing, 6 if it
 * lies on tmpfs, 3 if it lies on an ordinary disk. The last two tests ask statfs about the host
 * first and skip where it cannot offer the case.
 */
#include "platform/drive_type.h"

#include <sys/statfs.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "support/scratch.h"

namespace qrz::platform {
namespace {

using testing::ScopedSetting;
using testing::TempFolder;

// The f_type value by which statfs reports tmpfs.
constexpr long kTmpfsMagic = 0x01021994;

TEST(DriveType, ATypeInTheSettingGivesItsWindowsNumber) {
  const TempFolder folder;
  const struct {
    const char* type;
    unsigned answer;
  } cases[] = {{"fixed", 3}, {"remote", 4}, {"removable", 2}, {"cdrom", 5}, {"ramdisk", 6}};
  for (const auto& c : cases) {
    const ScopedSetting drives("QRZ_DRIVES", "X=" + folder.path() + ":" + c.type);
    EXPECT_EQ(GetDriveTypeA("X:\\"), c.answer) << c.type;
    EXPECT_EQ(GetDriveTypeA("x:\\"), c.answer) << c.type;
  }
}

// Only a letter, a colon and one backslash form a root, so "C:" and "C:/" give 1 although C: is
// mapped. M: has the right form, but its folder was never made.
TEST(DriveType, AnythingButAMappedRootHasNoRootDirectory) {
  const TempFolder folder;
  const ScopedSetting drives("QRZ_DRIVES", "C=" + folder.path() + ",M=" + folder.path() + "/missing");
  for (const char* root : {"D:\\", "C:", "C:\\x", "C:/", "", "\\", "1:\\", "M:\\"}) {
    EXPECT_EQ(GetDriveTypeA(root), 1u) << '"' << root << '"';
  }
}

// Like a floppy drive with no disk in it: the drive is known and its type is given, so the absent
// folder does not turn the answer into 1.
TEST(DriveType, AGivenTypeStandsWhileTheFolderIsMissing) {
  const TempFolder folder;
  const ScopedSetting drives("QRZ_DRIVES", "A=" + folder.path() + "/no-disk:removable");
  EXPECT_EQ(GetDriveTypeA("A:\\"), 2u);
}

TEST(DriveType, AnOrdinaryDiskFolderIsFixed) {
  // The build tree lies on the disk that holds the sources.
  const TempFolder folder(std::filesystem::current_path().string());
  struct statfs fs {};
  ASSERT_EQ(::statfs(folder.path().c_str(), &fs), 0);
  if (fs.f_type == kTmpfsMagic) GTEST_SKIP() << "the build tree lies on tmpfs";
  const ScopedSetting drives("QRZ_DRIVES", "C=" + folder.path());
  EXPECT_EQ(GetDriveTypeA("C:\\"), 3u);
}

TEST(DriveType, ATmpfsFolderIsARamdisk) {
  struct statfs fs {};
  if (::statfs("/dev/shm", &fs) != 0 || fs.f_type != kTmpfsMagic) {
    GTEST_SKIP() << "this host has no tmpfs at /dev/shm";
  }
  const TempFolder folder("/dev/shm");
  const ScopedSetting drives("QRZ_DRIVES", "R=" + folder.path());
  EXPECT_EQ(GetDriveTypeA("R:\\"), 6u);
}

}  // namespace
}  // namespace qrz::platform
