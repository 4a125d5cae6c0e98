// Cases of the stand-in's profile functions beyond the recorded Windows
// ones (those run through profile_probe): paths, and the bytes a write
// keeps. The refused writes are profile_write_guard_test's.
#include "platform/profile_functions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scratch.h"

namespace qrz::platform {
namespace {

using testing::makeFolders;
using testing::readFile;
using testing::ScopedSetting;
using testing::TempFolder;
using testing::writeFile;

// Maps drive C: to a scratch folder whose subfolder is spelled "Qrz". The tests name it "qrz" or
// "QRZ", so on a case-sensitive file system they depend on a path translation that ignores case.
class Profile : public ::testing::Test {
 protected:
  Profile() : drives_("QRZ_DRIVES", "C=" + c_.path()) { makeFolders(c_ / "Qrz"); }
  // Passes an empty default, so a missing key and a key with an empty value give the same result.
  std::string read(const char* section, const char* key, const char* file = "C:\\qrz\\install.ini") {
    char buffer[256];
    GetPrivateProfileStringA(section, key, "", buffer, sizeof buffer, file);
    return buffer;
  }
  TempFolder c_;
  ScopedSetting drives_;
};

TEST_F(Profile, KeepsEveryByteItDoesNotChange) {
  // Mixes LF, lone CR, indentation, a blank line and trailing blanks, so a write that tidied up
  // other lines would show.
  const std::string before =
      "; kit configuration\n[INSTALL]\n  SrcDir = a:\\   \n\n\tDOVECTOR=AB ; comment\n[DIRECTORIES]\rg2=x\r";
  writeFile(c_ / "Qrz/install.ini", before);
  // The key is found without regard to case and keeps the file's spelling, SrcDir. Its line alone
  // is rebuilt, without indentation or blanks and with CRLF; the LF after it is the old blank
  // line.
  ASSERT_TRUE(WritePrivateProfileStringA("install", "SRCDIR", "c:\\kit", "C:\\QRZ\\INSTALL.INI"));
  EXPECT_EQ(readFile(c_ / "Qrz/install.ini"),
            "; kit configuration\n[INSTALL]\nSrcDir=c:\\kit\r\n\n\tDOVECTOR=AB ; comment\n[DIRECTORIES]\rg2=x\r");
  // A key the section lacks goes after the section's last line. The lone CR there already ends
  // that line, so no extra break is added.
  ASSERT_TRUE(WritePrivateProfileStringA("DIRECTORIES", "g3", "c:\\q\\fonts\\", "C:\\qrz\\install.ini"));
  EXPECT_EQ(readFile(c_ / "Qrz/install.ini"),
            "; kit configuration\n[INSTALL]\nSrcDir=c:\\kit\r\n\n\tDOVECTOR=AB ; comment\n[DIRECTORIES]\rg2=x\r"
            "g3=c:\\q\\fonts\\\r\n");
}

TEST_F(Profile, WritesAndReadsThroughTheDrivePath) {
  ASSERT_TRUE(WritePrivateProfileStringA("INSTALL", "USERFONTS", "MAB", "C:\\QRZ\\user.ini"));
  EXPECT_TRUE(readFile(c_ / "Qrz/user.ini"));
  EXPECT_EQ(read("install", "userfonts", "c:\\qrz\\USER.INI"), "MAB");
  // A bare drive's root holds the file directly.
  ASSERT_TRUE(WritePrivateProfileStringA("INSTALL", "DOVECTOR", "AB", "c:\\user.ini"));
  EXPECT_EQ(readFile(c_ / "user.ini"), "[INSTALL]\r\nDOVECTOR=AB\r\n");
}

TEST_F(Profile, APathOutsideEveryDriveReadsAsMissingAndCannotBeWritten) {
  char buffer[16];
  // The return value 4 is the length of "dflt" without its terminator.
  EXPECT_EQ(GetPrivateProfileStringA("S", "k", "dflt", buffer, sizeof buffer, "Q:\\x.ini"), 4u);
  EXPECT_EQ(GetPrivateProfileStringA("S", "k", "dflt", buffer, sizeof buffer, "x.ini"), 4u);
  EXPECT_EQ(GetPrivateProfileIntA("S", "k", 7, nullptr), 7u);
  EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", "Q:\\x.ini"));
  EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", nullptr));
}

TEST_F(Profile, DeletingFromAMissingFileSucceedsWithoutMakingIt) {
  // A null value deletes a key and a null key deletes a section. With no file there is nothing to
  // delete, which counts as success.
  EXPECT_TRUE(WritePrivateProfileStringA("S", "k", nullptr, "C:\\qrz\\none.ini"));
  EXPECT_TRUE(WritePrivateProfileStringA("S", nullptr, nullptr, "C:\\qrz\\none.ini"));
  EXPECT_FALSE(readFile(c_ / "Qrz/none.ini"));
}

TEST_F(Profile, DefaultsLoseTrailingBlanksAndDoubleQuotes) {
  writeFile(c_ / "Qrz/install.ini", "[S]\r\nk=v\r\n");
  // Trailing blanks go first, then one pair of enclosing quotes, so a quoted dflt followed by two
  // blanks ends as dflt. Blanks inside the quotes stay, a lone quote is no pair and stays, and a
  // default of blanks alone keeps one blank.
  const struct {
    const char* defaultValue;
    const char* expected;
  } cases[] = {
      {"   ", " "},        {" ", " "},       {"dflt  ", "dflt"}, {" dflt ", " dflt"},
      {"\"dflt\"", "dflt"}, {"\"dflt\"  ", "dflt"}, {"\" a \"", " a "}, {"\"\"", ""},
      {"\"", "\""},        {"\"dflt", "\"dflt"},
  };
  for (const auto& c : cases) {
    char buffer[16];
    const std::uint32_t length =
        GetPrivateProfileStringA("S", "none", c.defaultValue, buffer, sizeof buffer, "C:\\qrz\\install.ini");
    EXPECT_EQ(std::string(buffer), c.expected) << '"' << c.defaultValue << '"';
    EXPECT_EQ(length, std::string(c.expected).size()) << '"' << c.defaultValue << '"';
  }
}

TEST_F(Profile, IntegersAreReadFromTheFirst29CharactersOfTheValue) {
  // In the first case 28 zeros and the digit 1 fill the 29 characters, so 2345 is lost and the
  // result is 1. Twenty-nine ones overflow and wrap modulo 2^32 to 1729917383; forty ones give the
  // same number because the last eleven are not read. In the last case the sign takes one place,
  // so the 5 falls outside.
  const struct {
    std::string value;
    std::uint32_t expected;
  } cases[] = {
      {std::string(28, '0') + "12345", 1},
      {std::string(27, '0') + "12", 12},
      {"  " + std::string(27, '0') + "12  ", 12},        // the blanks around it do not count
      {"\"" + std::string(28, '0') + "7\"", 7},          // nor do the quotes
      {std::string(29, '1'), 1729917383},
      {std::string(40, '1'), 1729917383},
      {"-" + std::string(28, '0') + "5", 0},
  };
  for (const auto& c : cases) {
    writeFile(c_ / "Qrz/install.ini", "[S]\r\nk=" + c.value + "\r\n");
    EXPECT_EQ(GetPrivateProfileIntA("S", "k", 9, "C:\\qrz\\install.ini"), c.expected) << c.value;
  }
}

TEST_F(Profile, ABareLineIsTheKeyThatAWriteReplacesOrDeletes) {
  // Both sections hold the bare line, so the checks also show that a write stays within its own
  // section.
  writeFile(c_ / "Qrz/install.ini", "[S]\r\n  Bare  \r\nk=v\r\n[T]\r\nbare\r\n");
  EXPECT_EQ(read("S", "bare"), "");  // reads never find it
  ASSERT_TRUE(WritePrivateProfileStringA("S", "BARE", "now", "C:\\qrz\\install.ini"));
  EXPECT_EQ(readFile(c_ / "Qrz/install.ini"), "[S]\r\nBare=now\r\nk=v\r\n[T]\r\nbare\r\n");
  ASSERT_TRUE(WritePrivateProfileStringA("T", "bare", nullptr, "C:\\qrz\\install.ini"));
  EXPECT_EQ(readFile(c_ / "Qrz/install.ini"), "[S]\r\nBare=now\r\nk=v\r\n[T]\r\n");
}

TEST_F(Profile, WritingTheValueAKeyHasLeavesTheFileUntouched) {
  const std::string before = "[S]\n  A = 1 \n bare \n";
  // Values are compared without the blanks around them, so "  1" equals the stored 1, and a bare
  // line counts as a key with an empty value.
  const struct {
    const char* key;
    const char* value;
  } cases[] = {{"a", "1"}, {"A", "  1"}, {"bare", ""}, {"Bare", "  "}};
  for (const auto& c : cases) {
    writeFile(c_ / "Qrz/install.ini", before);
    // An old modification time exposes even a rewrite with identical bytes, which would set it to
    // the present.
    const struct timespec past[2] = {{1000000, 0}, {1000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (c_ / "Qrz/install.ini").c_str(), past, 0), 0);
    EXPECT_TRUE(WritePrivateProfileStringA("S", c.key, c.value, "C:\\qrz\\install.ini"));
    EXPECT_EQ(readFile(c_ / "Qrz/install.ini"), before) << c.key << "=" << c.value;
    struct stat info {};
    ASSERT_EQ(::stat((c_ / "Qrz/install.ini").c_str(), &info), 0);
    EXPECT_EQ(info.st_mtim.tv_sec, 1000000) << "the file was written again";
  }
  // A different spelling of the value is a different value.
  ASSERT_TRUE(WritePrivateProfileStringA("S", "a", "\"1\"", "C:\\qrz\\install.ini"));
  EXPECT_EQ(readFile(c_ / "Qrz/install.ini"), "[S]\nA=\"1\"\r\n bare \n");
}

TEST_F(Profile, AWriteThatFailsPartWayLeavesTheFileAsItWas) {
  const std::string before =
      "[INSTALL]\r\nDOVECTOR=AB\r\n[DIRECTORIES]\r\ng2=C:\\QRZ\\BIN\\\r\ng3=C:\\QRZ\\FONTS\\\r\n";
  ASSERT_EQ(before.size(), 73u);
  writeFile(c_ / "Qrz/install.ini", before);
  // The disk is full at the original's size: the longer text cannot be written.
  const int code = testing::runWithFileSizeLimit(73, [] {
    return WritePrivateProfileStringA("INSTALL", "DOVECTOR", "ABCDEFGHIJ", "C:\\qrz\\install.ini") ? 1 : 0;
  });
  EXPECT_EQ(code, 0) << "1: the write reported success";
  EXPECT_EQ(readFile(c_ / "Qrz/install.ini"), before);
  // A leftover temporary file would show up as a second entry.
  EXPECT_EQ(testing::folderEntries(c_ / "Qrz"), std::vector<std::string>{"install.ini"});
}

TEST_F(Profile, AFailedWriteToAMissingFileLeavesNoFile) {
  const int code = testing::runWithFileSizeLimit(5, [] {
    return WritePrivateProfileStringA("INSTALL", "DOVECTOR", "AB", "C:\\qrz\\install.ini") ? 1 : 0;
  });
  EXPECT_EQ(code, 0) << "1: the write reported success";
  EXPECT_EQ(testing::folderEntries(c_ / "Qrz"), std::vector<std::string>{});
}

TEST_F(Profile, AWriteKeepsPermissionsAndOwnerAndSeparatesHardLinks) {
  const std::string ini = c_ / "Qrz/install.ini";
  writeFile(ini, "[INSTALL]\r\nDOVECTOR=AB\r\n");
  ASSERT_EQ(::chmod(ini.c_str(), 0640), 0);
  // The second name tells two ways of writing apart: bytes changed in place would show through it,
  // while a new file put in place of the old one leaves it with the old text.
  ASSERT_EQ(::link(ini.c_str(), (c_ / "Qrz/linked.ini").c_str()), 0);
  struct stat before {};
  ASSERT_EQ(::stat(ini.c_str(), &before), 0);
  // Giving a file to another owner needs root; without it the check is that the owner stays the
  // one who runs the test.
  const bool root = ::geteuid() == 0;
  const uid_t owner = root ? 65534 : before.st_uid;  // as root, someone else's file
  if (root) {
    ASSERT_EQ(::chown(ini.c_str(), owner, owner), 0);
  }

  ASSERT_TRUE(WritePrivateProfileStringA("INSTALL", "DOVECTOR", "ABC", "C:\\qrz\\install.ini"));
  struct stat after {};
  ASSERT_EQ(::stat(ini.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, owner);
  EXPECT_EQ(readFile(ini), "[INSTALL]\r\nDOVECTOR=ABC\r\n");
  EXPECT_EQ(readFile(c_ / "Qrz/linked.ini"), "[INSTALL]\r\nDOVECTOR=AB\r\n");
  EXPECT_EQ(testing::folderEntries(c_ / "Qrz"), (std::vector<std::string>{"install.ini", "linked.ini"}));
}

TEST_F(Profile, ANewFileGetsTheUsualPermissions) {
  // A fixed mask makes the result independent of the environment: 0666 without the bits of 022 is
  // 0644.
  const mode_t saved = ::umask(022);
  ASSERT_TRUE(WritePrivateProfileStringA("INSTALL", "DOVECTOR", "AB", "C:\\qrz\\install.ini"));
  ::umask(saved);
  struct stat info {};
  ASSERT_EQ(::stat((c_ / "Qrz/install.ini").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(Profile, ReadsTheValuesOfAnInstallationScript) {
  writeFile(c_ / "Qrz/install.ins",
            "[setup]\r\nNAME=Quorix/NT\r\nNDISKS=3\r\n[FONTS]\r\nmisc=10M\r\nf1=350A\r\nf2=120\r\n");
  char list[150];
  // A null key asks for the names of the section's keys, each ended by a NUL, with one more NUL
  // closing the list. The return value leaves out that last one: 5 + 3 + 3 = 11.
  EXPECT_EQ(GetPrivateProfileStringA("FONTS", nullptr, "", list, sizeof list, "C:\\qrz\\install.ins"), 11u);
  EXPECT_EQ(std::string(list, 12), std::string("misc\0f1\0f2\0\0", 12));
  // Reading stops at the first character that is no digit, so 350A gives 350.
  EXPECT_EQ(GetPrivateProfileIntA("fonts", "F1", 0, "C:\\qrz\\install.ins"), 350u);
  EXPECT_EQ(GetPrivateProfileIntA("fonts", "f2", 0, "C:\\qrz\\install.ins"), 120u);
  EXPECT_EQ(GetPrivateProfileIntA("setup", "NDISKS", 0, "C:\\qrz\\install.ins"), 3u);
  EXPECT_EQ(GetPrivateProfileIntA("setup", "USERINS", 0, "C:\\qrz\\install.ins"), 0u);
}

}  // namespace
}  // namespace qrz::platform
