// The writes the profile functions refuse on either system, whether the
// stand-in or the system writes the file: those that would add lines or
// keys to it.
#include <string>

#include <gtest/gtest.h>

#include "platform/profile_functions.h"
#include "support/scratch.h"

namespace qrz::platform {
namespace {

using testing::makeFolders;
using testing::readFile;
using testing::ScratchDrive;
using testing::writeFile;

TEST(ProfileWriteGuard, RefusesWritesThatWouldAddLinesOrKeysToTheFile) {
  const std::string original = "[INSTALL]\r\nSRCDIR=a:\\\r\n[b]\r\nk=real\r\n";
  const ScratchDrive drive;
  makeFolders(drive.hostPath("qrz"));
  writeFile(drive.hostPath("qrz/install.ini"), original);
  const std::string file = drive.drivePath("qrz\\install.ini");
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
      {"INSTALL", "HOMEDIR=C:\\evil", "x"},  // would read as HOMEDIR
      {"INSTALL", "=x", "y"},
      {"INSTALL", "[b]", "x"},               // would be a header that hides the real [b]
      {"INSTALL", "  [b]", "x"},
      {"INSTALL", "[b", nullptr},
      {"INSTALL", "", "x"},
      {"INSTALL", " \t ", "x"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(WritePrivateProfileStringA(c.section, c.key, c.value, file.c_str()))
        << c.section << " / " << (c.key ? c.key : "(null)") << " / " << (c.value ? c.value : "(null)");
  }
  EXPECT_EQ(readFile(drive.hostPath("qrz/install.ini")), original);
  char buffer[16];
  GetPrivateProfileStringA("b", "k", "", buffer, sizeof buffer, file.c_str());
  EXPECT_STREQ(buffer, "real");
  EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "a\nb", drive.drivePath("qrz\\new.ini").c_str()));
  EXPECT_FALSE(readFile(drive.hostPath("qrz/new.ini")));
}

}  // namespace
}  // namespace qrz::platform
