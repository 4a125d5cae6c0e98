// Symbolic links in a drive: reads follow them wherever they lead; a
// profile write, a copy or a new directory never lands outside the drive's
// folder through one.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/file_services.h"
#include "platform/profile_functions.h"
#include "support/scratch.h"

namespace qrz::platform {
namespace {

using testing::makeFolders;
using testing::readFile;
using testing::ScopedSetting;
using testing::TempFolder;
using testing::writeFile;

// Builds a drive C: out of one temporary folder and plants links in it that lead to a second
// folder outside, to targets that do not exist yet, and to a file within the drive. The tests then
// call the layer with drive paths and look at the result through host paths, in both folders, so a
// write that escaped would show up outside. Each test gets fresh folders, and QRZ_DRIVES maps the
// drive for the fixture's lifetime.
class SymbolicLinks : public ::testing::Test {
 protected:
  SymbolicLinks() : drives_("QRZ_DRIVES", "C=" + c_.path()) {
    makeFolders(c_ / "Qrz");
    makeFolders(outside_ / "folder");
    writeFile(c_ / "Qrz/setup2.exe", "second stage");
    writeFile(c_ / "Qrz/real.ini", "[INSTALL]\r\nDOVECTOR=AB\r\n");
    writeFile(outside_ / "passwd", "[INSTALL]\r\nroot=yes\r\n");
    link(outside_ / "passwd", "install.ini");     // a file outside the drive
    link(outside_ / "folder", "out");             // a folder outside the drive
    link(outside_ / "missing", "dangling");       // a folder outside that is not there yet
    link(outside_ / "none.ini", "new.ini");       // a file outside that is not there yet
    link(c_ / "Qrz/real.ini", "inner.ini");       // a file inside the drive
  }
  // Takes the target as a full host path and the name relative to the drive's folder. The
  // assertion ends only this helper: the constructor goes on after a failure, which is still
  // recorded against the test.
  void link(const std::string& target, const std::string& name) {
    ASSERT_EQ(::symlink(target.c_str(), (c_ / name).c_str()), 0) << name;
  }
  // lstat looks at the link itself; stat would follow it and never report a link.
  bool isLink(const std::string& name) {
    struct stat info {};
    return ::lstat((c_ / name).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
  }
  // The order matters: drives_ is built from the path of c_, so c_ must be declared first.
  // Destruction runs backwards and restores the setting before the folders go.
  TempFolder c_, outside_;
  ScopedSetting drives_;
};

TEST_F(SymbolicLinks, WritesCopiesAndNewDirectoriesStayInTheDrive) {
  EXPECT_FALSE(WritePrivateProfileStringA("INSTALL", "root", "no", "C:\\install.ini"));
  // A null value deletes the key, which is a write to the outside file too.
  EXPECT_FALSE(WritePrivateProfileStringA("INSTALL", "root", nullptr, "C:\\install.ini"));
  EXPECT_FALSE(WritePrivateProfileStringA("INSTALL", "DOVECTOR", "AB", "C:\\out\\user.ini"));
  EXPECT_FALSE(WritePrivateProfileStringA("INSTALL", "DOVECTOR", "AB", "C:\\dangling\\user.ini"));
  EXPECT_FALSE(CopyFileA("C:\\qrz\\setup2.exe", "C:\\install.ini", false));
  EXPECT_FALSE(CopyFileA("C:\\qrz\\setup2.exe", "C:\\OUT\\setup2.exe", false));
  // A new name below an outside folder is refused with EACCES, whereas the name of an existing
  // link is simply taken and gives EEXIST.
  EXPECT_EQ(makeDirectory("C:\\out\\new"), EACCES);
  EXPECT_EQ(makeDirectory("C:\\dangling"), EEXIST);  // the link itself is there
  EXPECT_EQ(makeDirectory("C:\\dangling\\sub"), EACCES);

  EXPECT_EQ(readFile(outside_ / "passwd"), "[INSTALL]\r\nroot=yes\r\n");
  // Neither \"missing\" nor \"none.ini\" may appear here: nothing was created through the dangling
  // links.
  EXPECT_EQ(testing::folderEntries(outside_.path()), (std::vector<std::string>{"folder", "passwd"}));
  EXPECT_EQ(testing::folderEntries(outside_ / "folder"), std::vector<std::string>{});
  EXPECT_TRUE(isLink("install.ini"));
}

TEST_F(SymbolicLinks, ANewFileInPlaceOfADanglingLinkIsMadeInTheDrive) {
  EXPECT_TRUE(WritePrivateProfileStringA("INSTALL", "DOVECTOR", "AB", "C:\\new.ini"));
  EXPECT_FALSE(std::filesystem::exists(outside_ / "none.ini"));
  EXPECT_FALSE(isLink("new.ini"));
  EXPECT_EQ(readFile(c_ / "new.ini"), "[INSTALL]\r\nDOVECTOR=AB\r\n");
}

TEST_F(SymbolicLinks, LinksWithinTheDriveAreFollowed) {
  ASSERT_TRUE(WritePrivateProfileStringA("INSTALL", "DOVECTOR", "ABC", "C:\\inner.ini"));
  EXPECT_EQ(readFile(c_ / "Qrz/real.ini"), "[INSTALL]\r\nDOVECTOR=ABC\r\n");
  EXPECT_TRUE(isLink("inner.ini"));
  // The folder on disk is Qrz, so this copy also depends on names being matched without regard to
  // case.
  ASSERT_TRUE(CopyFileA("C:\\qrz\\setup2.exe", "C:\\inner.ini", false));
  EXPECT_EQ(readFile(c_ / "Qrz/real.ini"), "second stage");
  EXPECT_TRUE(isLink("inner.ini"));
}

TEST_F(SymbolicLinks, ReadsFollowLinksOutOfTheDrive) {
  char buffer[16];
  // The result counts the characters of \"yes\" without the terminator.
  EXPECT_EQ(GetPrivateProfileStringA("INSTALL", "root", "", buffer, sizeof buffer, "C:\\install.ini"), 3u);
  EXPECT_STREQ(buffer, "yes");
  EXPECT_TRUE(CopyFileA("C:\\install.ini", "C:\\qrz\\copy.ini", false));
  EXPECT_EQ(readFile(c_ / "Qrz/copy.ini"), "[INSTALL]\r\nroot=yes\r\n");
}

}  // namespace
}  // namespace qrz::platform
