/*
 * Checks the Windows-style file calls against a real temporary folder mapped as C:. The
 * FileServices fixture puts a Kit folder with two files there, and the aliases further down reuse
 * it under a suite name for each group of calls. Tests act through drive paths, often in another
 * case, and many then look at the result through the host path. Failure is told in different ways:
 * CopyFileA gives false, makeDirectory and getDiskFree an errno value, GetWindowsDirectoryA 0 or
 * the size it needs, and changeDrive -1.
 */
#include "platform/file_services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "support/scratch.h"

namespace qrz::platform {
namespace {

using testing::makeFolders;
using testing::readFile;
using testing::runAsNobody;
using testing::ScopedSetting;
using testing::TempFolder;
using testing::writeFile;

class FileServices : public ::testing::Test {
 protected:
  FileServices() : drives_("QRZ_DRIVES", "C=" + c_.path()) {
    makeFolders(c_ / "Kit");
    writeFile(c_ / "Kit/SETUP2.EXE", "second stage");
    writeFile(c_ / "Kit/install.ins", "[setup]\r\n");
  }
  // Declared before drives_, whose text is built from this folder's path.
  TempFolder c_;
  ScopedSetting drives_;
};

using FileCopy = FileServices;

// The target is found without regard to case and keeps its name on disk. The old text has 24 bytes
// and the new one 9, so an overwrite that did not shorten the file would leave a visible tail.
TEST_F(FileCopy, ReplacesAnExistingTarget) {
  makeFolders(c_ / "Home");
  writeFile(c_ / "Home/install.ini", "an older and longer text");
  EXPECT_TRUE(CopyFileA("C:\\kit\\install.ins", "C:\\home\\INSTALL.INI", false));
  EXPECT_EQ(readFile(c_ / "Home/install.ini"), "[setup]\r\n");
  EXPECT_FALSE(std::filesystem::exists(c_ / "Home/INSTALL.INI"));
}

TEST_F(FileCopy, CreatesANewTargetAsSpelled) {
  EXPECT_TRUE(CopyFileA("C:\\KIT\\setup2.exe", "C:\\Kit\\Setup2.Copy", false));
  EXPECT_EQ(readFile(c_ / "Kit/Setup2.Copy"), "second stage");
}

TEST_F(FileCopy, KeepsPermissionsAndModificationTime) {
  ASSERT_EQ(::chmod((c_ / "Kit/SETUP2.EXE").c_str(), 0755), 0);
  // A time far in the past, so a copy stamped with the present time cannot match by chance.
  const struct timespec times[2] = {{1000000, 0}, {1000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (c_ / "Kit/SETUP2.EXE").c_str(), times, 0), 0);
  ASSERT_TRUE(CopyFileA("C:\\kit\\setup2.exe", "C:\\setup2.exe", false));
  struct stat info {};
  ASSERT_EQ(::stat((c_ / "setup2.exe").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0755u);
  EXPECT_EQ(info.st_mtim.tv_sec, 1000000);
}

TEST_F(FileCopy, FailsAndLeavesTheTargetAsItWas) {
  makeFolders(c_ / "Dir");
  writeFile(c_ / "kept.ini", "kept");
  writeFile(c_ / "locked.ini", "locked");
  // Root is not stopped by missing write permission, so when the test runs as root the refusal has
  // to come from a look at the mode.
  ASSERT_EQ(::chmod((c_ / "locked.ini").c_str(), 0444), 0);
  const struct {
    const char* source;
    const char* target;
    bool failIfExists;
  } cases[] = {
      {"C:\\kit\\missing.exe", "C:\\kept.ini", false},   // no source
      {"C:\\kit", "C:\\kept.ini", false},                // a directory as source
      {"C:\\kit\\install.ins", "C:\\kept.ini", true},    // target exists
      {"C:\\kit\\install.ins", "C:\\locked.ini", false}, // read-only target
      {"C:\\kit\\install.ins", "C:\\Dir", false},        // directory target
      {"C:\\kit\\install.ins", "C:\\nodir\\x.ini", false},
      {"C:\\kit\\install.ins", "Q:\\x.ini", false},      // unmapped drive
      {"C:\\kit\\install.ins", "C:\\KIT\\INSTALL.INS", false},  // onto itself
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(CopyFileA(c.source, c.target, c.failIfExists)) << c.source << " -> " << c.target;
  }
  EXPECT_EQ(readFile(c_ / "kept.ini"), "kept");
  EXPECT_EQ(readFile(c_ / "locked.ini"), "locked");
  // The last case copies this file onto itself under another spelling. Emptying the target before
  // reading the source would lose the text.
  EXPECT_EQ(readFile(c_ / "Kit/install.ins"), "[setup]\r\n");
  // No temporary file is left behind by the failures.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(c_.path())) ++entries;
  EXPECT_EQ(entries, 4u);  // Kit, Dir, kept.ini, locked.ini
}

using FindFirst = FileServices;

TEST_F(FindFirst, ReportsTheDirectoryAttribute) {
  const FoundEntry dir = findFirst("C:\\KIT");
  EXPECT_TRUE(dir.found);
  EXPECT_TRUE(dir.attributes & kAttributeDirectory);
  // The name comes back as it is on disk, not as it was asked for.
  EXPECT_EQ(dir.name, "Kit");
  const FoundEntry file = findFirst("C:\\kit\\setup2.exe");
  EXPECT_TRUE(file.found);
  EXPECT_FALSE(file.attributes & kAttributeDirectory);
  EXPECT_EQ(file.name, "SETUP2.EXE");
}

TEST_F(FindFirst, ReportsTheReadOnlyAttribute) {
  ASSERT_EQ(::chmod((c_ / "Kit/install.ins").c_str(), 0444), 0);
  // Mode 0444 has no write bit at all, which is what makes the file count as read-only.
  EXPECT_TRUE(findFirst("C:\\kit\\install.ins").attributes & kAttributeReadOnly);
  EXPECT_FALSE(findFirst("C:\\kit\\setup2.exe").attributes & kAttributeReadOnly);
}

TEST_F(FindFirst, MatchesPatternsInTheLastComponent) {
  // The "?" takes the 2 and the "*" takes EXE. Patterns ignore case just as plain names do.
  EXPECT_EQ(findFirst("C:\\kit\\setup?.*").name, "SETUP2.EXE");
  EXPECT_EQ(findFirst("C:\\kit\\*.INS").name, "install.ins");
  EXPECT_FALSE(findFirst("C:\\kit\\*.txt").found);
}

TEST_F(FindFirst, PassesOverNamesWithABackslash) {
  writeFile(c_ / "Kit/A\\b.exe", "MZ");  // "C:\kit\A\b.exe" would name another file
  EXPECT_EQ(findFirst("C:\\kit\\*.exe").name, "SETUP2.EXE");
  // The "?" could stand for the backslash in "A\b.exe", so this finds nothing only because such
  // names are passed over before matching counts.
  EXPECT_FALSE(findFirst("C:\\kit\\A?B.EXE").found);
}

TEST_F(FindFirst, FindsNothingForMissingPathsRootsAndTrailingSeparators) {
  for (const char* path : {"C:\\kit\\none", "C:\\none\\x", "C:\\", "C:", "C:\\kit\\", "Q:\\kit", "", "kit"}) {
    EXPECT_FALSE(findFirst(path).found) << '"' << path << '"';
  }
}

using MakeDirectory = FileServices;

TEST_F(MakeDirectory, CreatesTheDirectoryWithTheGivenSpelling) {
  EXPECT_EQ(makeDirectory("C:\\kit\\qrz"), 0);
  EXPECT_TRUE(std::filesystem::is_directory(c_ / "Kit/qrz"));
  // The same name in another case meets the directory just made; no second one appears beside it.
  EXPECT_EQ(makeDirectory("C:\\KIT\\QRZ"), EEXIST);
}

// An existing name gives EEXIST even if it is a file. A parent that is missing or is a file gives
// ENOENT, where a plain mkdir would report ENOTDIR for the file. Characters that Windows forbids
// in names, control characters such as a tab among them, give EINVAL.
TEST_F(MakeDirectory, ReportsTheRunTimeErrorCode) {
  const struct {
    const char* path;
    int code;
  } cases[] = {
      {"C:\\kit", EEXIST},
      {"C:\\kit\\setup2.exe", EEXIST},
      {"C:\\missing\\sub", ENOENT},
      {"C:\\kit\\setup2.exe\\sub", ENOENT},
      {"Q:\\new", ENOENT},
      {"C:\\a*b", EINVAL},
      {"C:\\what?", EINVAL},
      {"C:\\a|b", EINVAL},
      {"C:\\tab\there", EINVAL},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(makeDirectory(c.path), c.code) << c.path;
  }
}

TEST_F(MakeDirectory, ReportsEaccesUnderAReadOnlyParent) {
  // Root may write anywhere, so the attempt runs as "nobody" in a child.
  makeFolders(c_ / "open");
  makeFolders(c_ / "locked");
  // "nobody" needs search permission on the outer folder to reach the two inside it. Without this
  // both attempts would fail for the wrong reason.
  ASSERT_EQ(::chmod(c_.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod((c_ / "open").c_str(), 0777), 0);
  ASSERT_EQ(::chmod((c_ / "locked").c_str(), 0555), 0);
  // The result passes from the child as a small number, since a failed EXPECT there would not be
  // counted in this process. The attempt in the open folder comes first, so that EACCES in the
  // other can only be due to its mode.
  const int code = runAsNobody([] {
    if (makeDirectory("C:\\open\\mine") != 0) return 1;  // the child can create at all
    return makeDirectory("C:\\locked\\sub") == EACCES ? 0 : 2;
  });
  EXPECT_EQ(code, 0) << "1: no directory could be made; 2: no EACCES under the read-only parent";
  EXPECT_FALSE(std::filesystem::exists(c_ / "locked/sub"));
}

using FileExists = FileServices;

TEST_F(FileExists, IsTrueOnlyForAFileThatOpens) {
  EXPECT_TRUE(fileExists("C:\\KIT\\INSTALL.INS"));
  EXPECT_FALSE(fileExists("C:\\kit"));
  EXPECT_FALSE(fileExists("C:\\kit\\missing.ini"));
  EXPECT_FALSE(fileExists("Q:\\kit\\install.ins"));
}

using DiskSpace = FileServices;

TEST_F(DiskSpace, DescribesTheDrivesFileSystem) {
  struct statvfs host {};
  ASSERT_EQ(::statvfs(c_.path().c_str(), &host), 0);
  DiskFree free;
  ASSERT_EQ(getDiskFree(3, free), 0);
  // Sectors per cluster times bytes per sector must give the host's block unit. The product is
  // taken in 64 bits so that it cannot wrap.
  EXPECT_EQ(std::uint64_t{free.sectorsPerCluster} * free.bytesPerSector, host.f_frsize);
  // Cluster counts have 32 bits, so a larger file system is reported at the greatest value instead
  // of a wrapped one.
  EXPECT_EQ(free.totalClusters, std::min<std::uint64_t>(host.f_blocks, UINT32_MAX));
  EXPECT_LE(free.availableClusters, free.totalClusters);
  EXPECT_GT(freeKilobytes(free), 0u);
}

// Drives are numbered from 1 for A:, which makes C: 3 and D: 4. D: is not mapped here, and 27 lies
// past Z:.
TEST_F(DiskSpace, AnUnmappedDriveHasNone) {
  DiskFree free;
  EXPECT_EQ(getDiskFree(4, free), EINVAL);
  EXPECT_EQ(getDiskFree(27, free), EINVAL);
}

// Three clusters of 512 bytes are 1536 bytes, which gives 1 kilobyte, and 1023 bytes give 0. In
// the last case a cluster has 4096 bytes, so the answer is four times the greatest 32-bit number
// and needs 64 bits.
TEST(FreeKilobytes, DropsTheRemainderAndDoesNotWrap) {
  EXPECT_EQ(freeKilobytes({0, 3, 1, 512}), 1u);
  EXPECT_EQ(freeKilobytes({0, 1, 1, 1023}), 0u);
  EXPECT_EQ(freeKilobytes({0, UINT32_MAX, 8, 512}), std::uint64_t{UINT32_MAX} * 4);
}

// "C:\WINDOWS" has 10 characters and needs 11 bytes. A size of 11 gives 10, the length without the
// NUL; a size of 10 gives 11 and leaves the buffer untouched. This differs from
// GetModuleFileNameA, which cuts the name to fit.
TEST(WindowsDirectory, ComesFromTheSettingWithWindowsReturnValues) {
  char buffer[16];
  {
    const ScopedSetting unset("QRZ_WINDIR", std::nullopt);
    EXPECT_EQ(GetWindowsDirectoryA(buffer, sizeof buffer), 10u);
    EXPECT_STREQ(buffer, "C:\\WINDOWS");
    std::strcpy(buffer, "untouched");
    EXPECT_EQ(GetWindowsDirectoryA(buffer, 10), 11u);  // the size it needs
    EXPECT_STREQ(buffer, "untouched");
    EXPECT_EQ(GetWindowsDirectoryA(buffer, 11), 10u);
  }
  {
    const ScopedSetting other("QRZ_WINDIR", "D:\\WINNT");
    EXPECT_EQ(GetWindowsDirectoryA(buffer, sizeof buffer), 8u);
    EXPECT_STREQ(buffer, "D:\\WINNT");
  }
  // The setting must start with a letter, a colon and a backslash. Anything else, the empty text
  // included, gives 0 and not the default.
  for (const char* bad : {"", "WINDOWS", "C:WINDOWS", "/windows"}) {
    const ScopedSetting setting("QRZ_WINDIR", std::string(bad));
    EXPECT_EQ(GetWindowsDirectoryA(buffer, sizeof buffer), 0u) << bad;
  }
}

class CurrentDrive : public FileServices {
 protected:
  // The working directory belongs to the whole process. This destructor runs before the fixture's
  // folder is destroyed, so the process has left the folder by then and later tests start where
  // they expect to.
  ~CurrentDrive() override { std::filesystem::current_path(saved_); }
  std::filesystem::path saved_ = std::filesystem::current_path();
};

TEST_F(CurrentDrive, ChangingTheDriveEntersItsFolder) {
  EXPECT_EQ(changeDrive(3), 0);
  // The system reports the working directory with symbolic links resolved, so the expected path is
  // resolved too.
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(c_.path()));
  EXPECT_EQ(currentDrive(), 3);
}

// 4 is an unmapped letter and 0 is no drive at all. Both must leave the working directory where it
// was.
TEST_F(CurrentDrive, AnUnmappedDriveCannotBeEntered) {
  const std::filesystem::path before = std::filesystem::current_path();
  EXPECT_EQ(changeDrive(4), -1);
  EXPECT_EQ(changeDrive(0), -1);
  EXPECT_EQ(std::filesystem::current_path(), before);
}

}  // namespace
}  // namespace qrz::platform
