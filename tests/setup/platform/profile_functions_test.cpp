// Cases of the profile functions beyond the recorded Windows ones (those
// run through profile_probe): refused writes, paths, and the bytes a
// write keeps.
#include "platform/profile_functions.h"

#include <gtest/gtest.h>

#include "support/scratch.h"

namespace qrz::platform {
namespace {

using testing::makeFolders;
using testing::readFile;
using testing::ScopedSetting;
using testing::TempFolder;
using testing::writeFile;

class Profile : public ::testing::Test {
 protected:
  Profile() : drives_("QRZ_DRIVES", "C=" + c_.path()) { makeFolders(c_ / "Qrz"); }
  std::string read(const char* section, const char* key, const char* file = "C:\\qrz\\install.ini") {
    char buffer[256];
    GetPrivateProfileStringA(section, key, "", buffer, sizeof buffer, file);
    return buffer;
  }
  TempFolder c_;
  ScopedSetting drives_;
};

TEST_F(Profile, RefusesWritesThatWouldAddLinesToTheFile) {
  const std::string original = "[INSTALL]\r\nSRCDIR=a:\\\r\n";
  writeFile(c_ / "Qrz/install.ini", original);
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"INSTALL", "SRCDIR", "c:\\kit\r\nDOVECTOR=XYZ"},
      {"INSTALL", "SRCDIR", "c:\\kit\nDOVECTOR=XYZ"},
      {"INSTALL", "SRCDIR", "c:\\kit\rDOVECTOR=XYZ"},
      {"INSTALL", "SRCDIR\nDOVECTOR", "XYZ"},
      {"INSTALL", "SRC\rDIR", nullptr},
      {"INSTALL]\r\n[OTHER", "k", "v"},
      {"INSTALL\n", nullptr, nullptr},
      {"IN]STALL", "k", "v"},
      {"INSTALL]", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(WritePrivateProfileStringA(c.section, c.key, c.value, "C:\\qrz\\install.ini"))
        << c.section << " / " << (c.key ? c.key : "(null)") << " / " << (c.value ? c.value : "(null)");
  }
  EXPECT_EQ(readFile(c_ / "Qrz/install.ini"), original);
  EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "a\nb", "C:\\qrz\\new.ini"));
  EXPECT_FALSE(readFile(c_ / "Qrz/new.ini"));
}

TEST_F(Profile, KeepsEveryByteItDoesNotChange) {
  const std::string before =
      "; kit configuration\n[INSTALL]\n  SrcDir = a:\\   \n\n\tDOVECTOR=AB ; comment\n[DIRECTORIES]\rg2=x\r";
  writeFile(c_ / "Qrz/install.ini", before);
  ASSERT_TRUE(WritePrivateProfileStringA("install", "SRCDIR", "c:\\kit", "C:\\QRZ\\INSTALL.INI"));
  EXPECT_EQ(readFile(c_ / "Qrz/install.ini"),
            "; kit configuration\n[INSTALL]\nSrcDir=c:\\kit\r\n\n\tDOVECTOR=AB ; comment\n[DIRECTORIES]\rg2=x\r");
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
  EXPECT_EQ(GetPrivateProfileStringA("S", "k", "dflt", buffer, sizeof buffer, "Q:\\x.ini"), 4u);
  EXPECT_EQ(GetPrivateProfileStringA("S", "k", "dflt", buffer, sizeof buffer, "x.ini"), 4u);
  EXPECT_EQ(GetPrivateProfileIntA("S", "k", 7, nullptr), 7u);
  EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", "Q:\\x.ini"));
  EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", nullptr));
}

TEST_F(Profile, DeletingFromAMissingFileSucceedsWithoutMakingIt) {
  EXPECT_TRUE(WritePrivateProfileStringA("S", "k", nullptr, "C:\\qrz\\none.ini"));
  EXPECT_TRUE(WritePrivateProfileStringA("S", nullptr, nullptr, "C:\\qrz\\none.ini"));
  EXPECT_FALSE(readFile(c_ / "Qrz/none.ini"));
}

TEST_F(Profile, ReadsTheValuesOfAnInstallationScript) {
  writeFile(c_ / "Qrz/install.ins",
            "[setup]\r\nNAME=Quorix/NT\r\nNDISKS=3\r\n[FONTS]\r\nmisc=10M\r\nf1=350A\r\nf2=120\r\n");
  char list[150];
  EXPECT_EQ(GetPrivateProfileStringA("FONTS", nullptr, "", list, sizeof list, "C:\\qrz\\install.ins"), 11u);
  EXPECT_EQ(std::string(list, 12), std::string("misc\0f1\0f2\0\0", 12));
  EXPECT_EQ(GetPrivateProfileIntA("fonts", "F1", 0, "C:\\qrz\\install.ins"), 350u);
  EXPECT_EQ(GetPrivateProfileIntA("fonts", "f2", 0, "C:\\qrz\\install.ins"), 120u);
  EXPECT_EQ(GetPrivateProfileIntA("setup", "NDISKS", 0, "C:\\qrz\\install.ins"), 3u);
  EXPECT_EQ(GetPrivateProfileIntA("setup", "USERINS", 0, "C:\\qrz\\install.ins"), 0u);
}

}  // namespace
}  // namespace qrz::platform
