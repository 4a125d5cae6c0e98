/*
 * Checks the translation between drive paths and host paths in both directions, and the module
 * name, which is given as a drive path. QRZ_DRIVES maps drive letters to temporary folders, so a
 * test sets it before it calls the functions that depend on it. hostPathOf goes from drive to host
 * and finds existing names without regard to case; drivePathOf goes back and gives nothing for
 * what no drive path can express. The last test runs a copied probe in a child process, because a
 * module name depends on where the running program lies.
 */
#include "platform/drive_paths.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "support/scratch.h"

namespace qrz::platform {
namespace {

using testing::makeFolders;
using testing::ScopedSetting;
using testing::TempFolder;
using testing::writeFile;

class DrivePaths : public ::testing::Test {
 protected:
  DrivePaths() : drives_("QRZ_DRIVES", "C=" + c_.path() + ",D=" + d_.path()) {
    makeFolders(c_ / "Kit/Disk1");
    writeFile(c_ / "Kit/Disk1/SETUP.EXE", "MZ");
  }
  // Declared before drives_, whose initial value reads both paths. Members are built in this order
  // and destroyed in reverse, so the setting ends before the folders do.
  TempFolder c_, d_;
  ScopedSetting drives_;
};

TEST_F(DrivePaths, FindsAnExistingMixedCaseTreeWithoutRegardToCase) {
  for (const char* path : {"C:\\kit\\disk1\\setup.exe", "C:\\KIT\\DISK1\\SETUP.EXE", "c:/Kit/Disk1/Setup.Exe"}) {
    EXPECT_EQ(hostPathOf(path), c_ / "Kit/Disk1/SETUP.EXE") << path;
  }
}

// The part that exists takes its spelling from the disk and the rest stays as given: KIT becomes
// Kit, while qrz and Fonts are kept.
TEST_F(DrivePaths, KeepsTheGivenSpellingOfWhatDoesNotExistYet) {
  EXPECT_EQ(hostPathOf("C:\\KIT\\qrz\\Fonts"), c_ / "Kit/qrz/Fonts");
  EXPECT_EQ(hostPathOf("C:\\kit\\disk1\\new.ini"), c_ / "Kit/Disk1/new.ini");
}

// Needs a host file system that tells case apart, since data and DATA must be two folders here.
TEST_F(DrivePaths, PrefersTheExactSpellingOverAnotherCase) {
  makeFolders(c_ / "data");
  makeFolders(c_ / "DATA");
  EXPECT_EQ(hostPathOf("C:\\DATA"), c_ / "DATA");
  EXPECT_EQ(hostPathOf("C:\\data"), c_ / "data");
  // Of several other spellings the first in byte order is taken.
  EXPECT_EQ(hostPathOf("C:\\Data"), c_ / "DATA");
}

// A .. at the root stays at the root: C:\kit\..\..\..\passwd climbs past the top and still ends as
// passwd in the drive's folder. Blanks and dots at the end of a part are dropped, so a part of
// three dots vanishes altogether.
TEST_F(DrivePaths, ResolvesDotsAndTrailingBlanksAsWindowsDoesAndNeverLeavesTheDrive) {
  const struct {
    const char* drivePath;
    const char* below;  // relative to C:'s folder; "" for the folder itself
  } cases[] = {
      {"C:\\..\\..\\etc", "etc"},
      {"C:\\kit\\..\\..\\..\\passwd", "passwd"},
      {"C:\\kit\\.\\disk1\\..\\DISK1", "Kit/Disk1"},
      {"C:\\kit\\\\disk1\\", "Kit/Disk1"},
      {"C:\\", ""},
      {"C:", ""},
      {"C:\\..", ""},
      {"C:\\kit \\disk1.\\", "Kit/Disk1"},
      {"C:\\kit. .\\disk1\\setup.exe  ", "Kit/Disk1/SETUP.EXE"},
      {"C:\\qrz \\new. ", "qrz/new"},
      {"C:\\kit\\...\\disk1", "Kit/Disk1"},
  };
  for (const auto& c : cases) {
    const std::string expected = *c.below ? c_ / c.below : c_.path();
    EXPECT_EQ(hostPathOf(c.drivePath), expected) << c.drivePath;
  }
}

TEST_F(DrivePaths, EachDriveHasItsOwnFolder) {
  EXPECT_EQ(hostPathOf("D:\\kit"), d_ / "kit");
}

TEST_F(DrivePaths, APathWithoutAMappedDriveHasNoHostPath) {
  for (const char* path : {"E:\\kit", "kit\\disk1", "\\kit", "", "/etc/passwd", "1:\\x"}) {
    EXPECT_FALSE(hostPathOf(path)) << path;
  }
}

TEST(DrivePathOf, TakesTheLongestMappedPrefix) {
  const TempFolder outer;
  makeFolders(outer / "inner/sub");
  // D: lies inside C:, so both prefixes fit inner/sub and the longer one wins. innerfile merely
  // begins with the same letters as inner, so a prefix must end at a separator to count, and the
  // file belongs to C:.
  const ScopedSetting drives("QRZ_DRIVES", "C=" + outer.path() + ",D=" + (outer / "inner"));
  EXPECT_EQ(drivePathOf(outer / "inner/sub/setup.exe"), "D:\\sub\\setup.exe");
  EXPECT_EQ(drivePathOf(outer / "innerfile"), "C:\\innerfile");
  EXPECT_EQ(drivePathOf(outer.path()), "C:\\");
  EXPECT_FALSE(drivePathOf("/"));
}

// In a drive path the backslash separates folders, so the single host folder kit\disk1 would read
// as disk1 within kit, which exists here as a different folder.
TEST(DrivePathOf, ANameWithABackslashHasNoDrivePath) {
  const TempFolder c;
  makeFolders(c / "kit\\disk1");
  makeFolders(c / "kit/disk1");
  writeFile(c / "kit\\disk1/setup.exe", "MZ");
  writeFile(c / "back\\slash.exe", "MZ");
  const ScopedSetting drives("QRZ_DRIVES", "C=" + c.path());
  for (const char* below : {"kit\\disk1/setup.exe", "kit\\disk1", "back\\slash.exe"}) {
    EXPECT_FALSE(drivePathOf(c / below)) << below;
    // The letter needs only the drive's folder, so it is still known where no drive path can be
    // written.
    EXPECT_EQ(driveLetterOf(c / below), 'C') << below;
  }
  EXPECT_EQ(drivePathOf(c / "kit/disk1"), "C:\\kit\\disk1");
  // The drive's own folder may hold one: only names below it become a drive path.
  const ScopedSetting inside("QRZ_DRIVES", "C=" + (c / "kit\\disk1"));
  EXPECT_EQ(drivePathOf(c / "kit\\disk1/setup.exe"), "C:\\setup.exe");
}

TEST(DrivePathOf, WithTheDefaultMapEveryHostPathIsOnDriveC) {
  const ScopedSetting unset("QRZ_DRIVES", std::nullopt);
  EXPECT_EQ(drivePathOf("/"), "C:\\");
  EXPECT_EQ(drivePathOf("/no-such-folder/x"), "C:\\no-such-folder\\x");
}

TEST(ModuleFileName, IsTheProgramAsADrivePath) {
  const ScopedSetting unset("QRZ_DRIVES", std::nullopt);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  char buffer[4096];
  const std::uint32_t length = GetModuleFileNameA(buffer, sizeof buffer);
  ASSERT_GT(length, 3u);
  EXPECT_EQ(std::strlen(buffer), length);
  EXPECT_EQ(std::string(buffer, 3), "C:\\");
  EXPECT_EQ(hostPathOf(buffer), self);
}

TEST(ModuleFileName, IsCutToTheCapacityWithTheCapacityAsResult) {
  const ScopedSetting unset("QRZ_DRIVES", std::nullopt);
  char full[4096];
  const std::uint32_t length = GetModuleFileNameA(full, sizeof full);
  char cut[12];
  std::memset(cut, 'x', sizeof cut);
  // A capacity of 10 holds 9 characters and the NUL, yet the result is 10. A result equal to the
  // capacity therefore means that the name was cut. The bytes past the capacity must stay as they
  // were.
  EXPECT_EQ(GetModuleFileNameA(cut, 10), 10u);
  EXPECT_EQ(std::string(cut), std::string(full, 9));
  EXPECT_EQ(cut[10], 'x');
  // The whole name fits with its NUL: the result is its length again.
  char exact[4096];
  EXPECT_EQ(GetModuleFileNameA(exact, length + 1), length);
  EXPECT_EQ(GetModuleFileNameA(exact, length), length);  // no room for the NUL
}

TEST(ModuleFileName, AProgramOutsideEveryDriveHasNone) {
  const TempFolder folder;
  const ScopedSetting drives("QRZ_DRIVES", "C=" + folder.path());
  char buffer[64] = "unchanged";
  EXPECT_EQ(GetModuleFileNameA(buffer, sizeof buffer), 0u);
  // Failure does not leave the old text in place: a caller that ignores the 0 finds an empty name.
  EXPECT_STREQ(buffer, "");
}

// Runs a copy of the module name probe placed at `hostPath`, with drive C:
// at `driveFolder`, and gives what it printed.
std::string moduleNameOfCopyAt(const std::string& hostPath, const std::string& driveFolder) {
  std::filesystem::copy_file(MODULE_NAME_PROBE, hostPath);
  std::filesystem::permissions(hostPath, std::filesystem::perms::owner_all);
  const std::string output = hostPath + ".out";
  const pid_t child = ::fork();
  if (child == 0) {
    // The child's standard output is turned to a file before the probe replaces it, so the parent
    // can read the printed text afterwards.
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // _exit ends the child without running the exit handlers or flushing the buffers it copied
    // from the test process.
    if (fd < 0 || ::dup2(fd, 1) < 0) ::_exit(127);
    ::setenv("QRZ_DRIVES", ("C=" + driveFolder).c_str(), 1);
    ::execl(hostPath.c_str(), hostPath.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  // Waiting comes before reading, so the output is complete. A child that could not start the
  // probe ends with 127 and is reported by the text below, which matches no expected output.
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return "(the probe did not run)";
  }
  return testing::readFile(output).value_or("(no output)");
}

// The same program runs from two places. C:\kit\disk1\setup has 18 characters, the length printed
// first; below the folder with the backslash the probe prints 0 and an empty name.
TEST(ModuleFileName, AProgramInAFolderWithABackslashHasNone) {
  const TempFolder c;
  makeFolders(c / "kit\\disk1");
  makeFolders(c / "kit/disk1");
  EXPECT_EQ(moduleNameOfCopyAt(c / "kit/disk1/setup", c.path()), "18 C:\\kit\\disk1\\setup\n");
  EXPECT_EQ(moduleNameOfCopyAt(c / "kit\\disk1/setup", c.path()), "0 \n");
}

}  // namespace
}  // namespace qrz::platform
