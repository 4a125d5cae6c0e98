/*
 * Checks the registry calls and the parser behind them against small export files that the tests
 * write themselves. The fixture points the user's and the machine-wide file into a scratch folder;
 * a test typically writes a file, opens a key, queries a value and closes the handle, often
 * through queryUser. A missing, unreadable or malformed file has to look like an empty registry,
 * with a warning on standard error where something is there but unusable. The last tests give text
 * straight to parseRegistryFile, without files or handles.
 */
#include "platform/registry.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/registry_file.h"
#include "support/scratch.h"

namespace qrz::platform {
namespace {

using testing::makeFolders;
using testing::ScopedSetting;
using testing::TempFolder;
using testing::writeFile;

constexpr const char* kProductKey = "Software\\Quorix\\NT";

// The registry files of a test: the user's below a private
// XDG_CONFIG_HOME, the machine-wide one through QRZ_REGISTRY_MACHINE.
class Registry : public ::testing::Test {
 protected:
  Registry()
      : config_("XDG_CONFIG_HOME", folder_ / "config"),
        machine_("QRZ_REGISTRY_MACHINE", folder_ / "machine.reg") {
    // Makes the folder alone. Until userFile or machineFile runs there is no registry file, which
    // the tests of missing files rely on.
    makeFolders(folder_ / "config/quorix");
  }
  void userFile(const std::string& text) { writeFile(folder_ / "config/quorix/registry.reg", text); }
  void machineFile(const std::string& text) { writeFile(folder_ / "machine.reg", text); }

  // Opens the product key below HKEY_CURRENT_USER and queries one value
  // into a buffer of the given size.
  struct Query {
    // -1 stands for a call that was not made, so a failed open cannot be taken for a failed query.
    long open = -1, query = -1;
    std::uint32_t type = 0, size = 0;
    std::string data;
  };
  // A failed open returns early with query still -1. After the query, data is filled on success
  // alone, while size and type are kept in either case, so a caller can read the length that was
  // needed.
  Query queryUser(const char* name, std::uint32_t size = 80) {
    Query q;
    RegKey key = 0;
    q.open = RegOpenKeyExA(kRegCurrentUser, kProductKey, 0, kRegQueryValue, &key);
    if (q.open != kRegSuccess) return q;
    std::string buffer(size, '#');
    q.size = size;
    q.query = RegQueryValueExA(key, name, nullptr, &q.type, reinterpret_cast<unsigned char*>(buffer.data()), &q.size);
    q.data = buffer.substr(0, q.query == kRegSuccess ? q.size : 0);
    EXPECT_EQ(RegCloseKey(key), kRegSuccess);
    return q;
  }

  TempFolder folder_;
  ScopedSetting config_, machine_;
};

std::string withProductKey(const std::string& header, const std::string& lines) {
  return header + "\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quorix\\NT]\r\n" + lines + "\r\n";
}

TEST_F(Registry, ReadsEachTypeAndEscapeOfTheExportFormat) {
  // String data counts its terminator: c:\quorix is nine characters and gives ten bytes. In the
  // version 5 file hex(2) holds UTF-16, so its eight bytes come back as four, %Q% and a NUL, the
  // same result as from the REGEDIT4 file. A dword is stored low byte first, 2a 00 00 00, and the
  // unnamed value, written @, is asked for with an empty name.
  const struct {
    const char* header;
    const char* line;
    std::uint32_t type;
    std::string data;
  } cases[] = {
      {"REGEDIT4", R"("V"="c:\\quorix")", kRegSz, std::string("c:\\quorix\0", 10)},
      {"REGEDIT4", R"("V"="say \"hi\"")", kRegSz, std::string("say \"hi\"\0", 9)},
      {"REGEDIT4", R"("V"="")", kRegSz, std::string("\0", 1)},
      {"REGEDIT4", R"("V"=hex(2):25,51,25,00)", kRegExpandSz, std::string("%Q%\0", 4)},
      {"Windows Registry Editor Version 5.00", R"("V"=hex(2):25,00,51,00,25,00,00,00)", kRegExpandSz,
       std::string("%Q%\0", 4)},
      {"REGEDIT4", R"("V"=dword:0000002a)", kRegDword, std::string("\x2a\0\0\0", 4)},
      {"REGEDIT4", R"("V"=hex:01,ff)", kRegBinary, "\x01\xff"},
      {"REGEDIT4", "\"V\"=hex:01,\\\r\n  02,03", kRegBinary, "\x01\x02\x03"},
      {"REGEDIT4", R"("V"=hex(7):61,00,62,00,00)", kRegMultiSz, std::string("a\0b\0\0", 5)},
      {"REGEDIT4", R"("V"=hex(0):)", 0, ""},
      {"REGEDIT4", R"(@="unnamed")", kRegSz, std::string("unnamed\0", 8)},
  };
  for (const auto& c : cases) {
    // The same file is replaced for each case, so an open has to see the present contents and not
    // those of an earlier case.
    userFile(withProductKey(c.header, c.line));
    const Query q = queryUser(c.line[0] == '@' ? "" : "v");
    ASSERT_EQ(q.query, kRegSuccess) << c.line;
    EXPECT_EQ(q.type, c.type) << c.line;
    EXPECT_EQ(q.data, c.data) << c.line;
  }
}

TEST_F(Registry, AValueOf79CharactersFitsAndOneOf80DoesNot) {
  // With the terminator the values need 80 and 81 bytes, and queryUser offers 80. The failed query
  // still reports the 81 and the type.
  userFile(withProductKey("REGEDIT4", "\"HOMEDIR\"=\"" + std::string(79, 'h') + "\"\r\n\"USERDIR\"=\"" +
                                          std::string(80, 'u') + "\""));
  const Query fits = queryUser("HOMEDIR");
  EXPECT_EQ(fits.query, kRegSuccess);
  EXPECT_EQ(fits.size, 80u);
  EXPECT_EQ(fits.data, std::string(79, 'h') + '\0');
  const Query spills = queryUser("USERDIR");
  EXPECT_EQ(spills.query, kRegMoreData);
  EXPECT_EQ(spills.size, 81u);
  EXPECT_EQ(spills.type, kRegSz);
}

TEST_F(Registry, LeavesTheBufferAloneWhenTheValueDoesNotFit) {
  userFile(withProductKey("REGEDIT4", R"("V"="0123456789")"));
  RegKey key = 0;
  ASSERT_EQ(RegOpenKeyExA(kRegCurrentUser, kProductKey, 0, kRegQueryValue, &key), kRegSuccess);
  unsigned char buffer[16];
  std::memset(buffer, '#', sizeof buffer);
  // Ten digits and a terminator need 11 bytes, one more than offered. Asking without a buffer
  // succeeds even with size 0 and gives the same 11.
  std::uint32_t size = 10;
  EXPECT_EQ(RegQueryValueExA(key, "V", nullptr, nullptr, buffer, &size), kRegMoreData);
  EXPECT_EQ(size, 11u);
  EXPECT_EQ(buffer[0], '#');
  size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "V", nullptr, nullptr, nullptr, &size), kRegSuccess);
  EXPECT_EQ(size, 11u);
  RegCloseKey(key);
}

TEST_F(Registry, MatchesKeyPathsAndValueNamesWithoutRegardToCase) {
  userFile(withProductKey("REGEDIT4", R"("HomeDir"="c:\\q")"));
  RegKey key = 0;
  ASSERT_EQ(RegOpenKeyExA(kRegCurrentUser, "SOFTWARE\\quorix\\nt", 0, kRegQueryValue, &key), kRegSuccess);
  std::uint32_t size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "HOMEDIR", nullptr, nullptr, nullptr, &size), kRegSuccess);
  RegCloseKey(key);
}

TEST_F(Registry, ReportsMissingFilesKeysAndValues) {
  EXPECT_EQ(queryUser("HOMEDIR").open, kRegFileNotFound);  // no file
  userFile(withProductKey("REGEDIT4", R"("HOMEDIR"="c:\\q")"));
  EXPECT_EQ(queryUser("USERDIR").query, kRegFileNotFound);
  RegKey key = 0;
  EXPECT_EQ(RegOpenKeyExA(kRegCurrentUser, "Software\\Quorix\\Other", 0, kRegQueryValue, &key),
            kRegFileNotFound);
  // The parents of a key exist although no header names them.
  ASSERT_EQ(RegOpenKeyExA(kRegCurrentUser, "Software", 0, kRegQueryValue, &key), kRegSuccess);
  RegKey child = 0;
  // Opens relative to the handle: the path continues from Software, not from the root.
  EXPECT_EQ(RegOpenKeyExA(key, "quorix\\nt", 0, kRegQueryValue, &child), kRegSuccess);
  EXPECT_EQ(RegCloseKey(child), kRegSuccess);
  EXPECT_EQ(RegCloseKey(key), kRegSuccess);
}

TEST_F(Registry, ReadsHkeyUsersFromTheMachineFile) {
  // Holds another value for the same product key, so reading the wrong file would give c:\mine.
  userFile(withProductKey("REGEDIT4", R"("HOMEDIR"="c:\\mine")"));
  // Four backslashes here are two in the file, the escaped form, and one in the value.
  machineFile("REGEDIT4\r\n[HKEY_USERS\\.DEFAULT\\Software\\Quorix\\NT]\r\n\"HOMEDIR\"=\"c:\\\\shared\"\r\n");
  RegKey root = 0, key = 0;
  ASSERT_EQ(RegOpenKeyExA(kRegUsers, ".DEFAULT", 0, kRegQueryValue, &root), kRegSuccess);
  ASSERT_EQ(RegOpenKeyExA(root, kProductKey, 0, kRegQueryValue, &key), kRegSuccess);
  char buffer[80];
  std::uint32_t size = sizeof buffer;
  ASSERT_EQ(RegQueryValueExA(key, "HOMEDIR", nullptr, nullptr, reinterpret_cast<unsigned char*>(buffer), &size),
            kRegSuccess);
  EXPECT_STREQ(buffer, "c:\\shared");
  EXPECT_EQ(RegCloseKey(key), kRegSuccess);
  EXPECT_EQ(RegCloseKey(root), kRegSuccess);
}

TEST_F(Registry, GrantsOnlyReadingAccess) {
  userFile(withProductKey("REGEDIT4", R"("HOMEDIR"="c:\\q")"));
  RegKey key = 0;
  EXPECT_EQ(RegOpenKeyExA(kRegCurrentUser, kProductKey, 0, kRegSetValue, &key), kRegAccessDenied);
  EXPECT_EQ(RegOpenKeyExA(kRegCurrentUser, kProductKey, 0, kRegRead, &key), kRegSuccess);
  RegCloseKey(key);
}

TEST_F(Registry, AClosedKeyIsNoLongerAHandle) {
  userFile(withProductKey("REGEDIT4", R"("HOMEDIR"="c:\\q")"));
  RegKey key = 0;
  ASSERT_EQ(RegOpenKeyExA(kRegCurrentUser, kProductKey, 0, kRegQueryValue, &key), kRegSuccess);
  EXPECT_EQ(RegCloseKey(key), kRegSuccess);
  EXPECT_EQ(RegCloseKey(key), kRegInvalidHandle);
  std::uint32_t size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "HOMEDIR", nullptr, nullptr, nullptr, &size), kRegInvalidHandle);
  // A predefined root needs no opening, and closing it is accepted.
  EXPECT_EQ(RegCloseKey(kRegCurrentUser), kRegSuccess);
}

TEST_F(Registry, ReadsAUtf16ExportWithItsByteOrderMark) {
  const std::string text = withProductKey("Windows Registry Editor Version 5.00", "\"HOMEDIR\"=\"c:\\\\caf\xe9\"");
  std::string wide = "\xff\xfe";
  // Each byte of the text is also its Unicode code point, so a zero byte after it makes UTF-16
  // with the low byte first. 0xe9 becomes U+00E9 and has to come back as the single byte 0xe9.
  for (const char c : text) (wide += c) += '\0';
  wide += std::string(";\0\x3b\x26", 4);  // a comment holding U+263B, beyond a single byte
  userFile(wide);
  const Query q = queryUser("HOMEDIR");
  ASSERT_EQ(q.query, kRegSuccess);
  EXPECT_EQ(q.data, std::string("c:\\caf\xe9\0", 8));
}

TEST_F(Registry, AFileThatCannotBeParsedIsEmptyWithOneWarning) {
  userFile("REGEDIT4\r\n\"HOMEDIR\"=\"c:\\\\q\"\r\n");  // a value before any key
  ::testing::internal::CaptureStderr();
  // The second query repeats the open, and the line count of 1 below shows that the warning is not
  // repeated.
  EXPECT_EQ(queryUser("HOMEDIR").open, kRegFileNotFound);
  EXPECT_EQ(queryUser("HOMEDIR").open, kRegFileNotFound);
  const std::string warnings = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(warnings.find("registry.reg"), std::string::npos) << warnings;
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
}

TEST_F(Registry, AFileThatIsThereButCannotBeReadIsEmptyWithOneWarning) {
  makeFolders(folder_ / "config/quorix/registry.reg");  // a folder where the file should be
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(queryUser("HOMEDIR").open, kRegFileNotFound);
  EXPECT_EQ(queryUser("HOMEDIR").open, kRegFileNotFound);
  RegKey key = 0;
  // machine.reg was never made, and its absence must stay silent while the folder in place of
  // registry.reg is reported.
  EXPECT_EQ(RegOpenKeyExA(kRegUsers, ".DEFAULT", 0, kRegQueryValue, &key), kRegFileNotFound);
  const std::string warnings = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(warnings.find("registry.reg"), std::string::npos) << warnings;
  EXPECT_EQ(warnings.find("machine.reg"), std::string::npos) << "a missing file is no fault: " << warnings;
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
}

TEST_F(Registry, AFileWithoutReadPermissionIsEmptyWithOneWarning) {
  machineFile("REGEDIT4\r\n[HKEY_USERS\\.DEFAULT]\r\n");
  ASSERT_EQ(::chmod((folder_ / "machine.reg").c_str(), 0), 0);
  // Another user needs search permission on the folder; without it the open would fail there and
  // not on the file's own mode.
  ASSERT_EQ(::chmod(folder_.path().c_str(), 0755), 0);
  const std::string machine = folder_ / "machine.reg";
  // The superuser reads any file, so the reading runs as "nobody".
  const int code = testing::runAsNobody([machine] {
    ::testing::internal::CaptureStderr();
    RegKey key = 0;
    const long open = RegOpenKeyExA(kRegUsers, ".DEFAULT", 0, kRegQueryValue, &key);
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    if (open != kRegFileNotFound) return 1;
    return warnings.find(machine) != std::string::npos ? 0 : 2;
  });
  EXPECT_EQ(code, 0) << "1: the file was read; 2: no warning";
}

TEST_F(Registry, ACommentThatEndsInABackslashEndsAtItsLineEnd) {
  // The comments stand right before lines that matter, first the key header and then the value.
  // Joining a comment to its next line, as hex data is joined, would lose one of them.
  userFile("REGEDIT4\r\n\r\n; the home directory was C:\\QRZ\\\r\n"
           "[HKEY_CURRENT_USER\\Software\\Quorix\\NT]\r\n;USERDIR was C:\\QRZ\\\r\n"
           "\"HOMEDIR\"=\"c:\\\\qrz\"\r\n");
  const Query q = queryUser("HOMEDIR");
  ASSERT_EQ(q.query, kRegSuccess);
  EXPECT_EQ(q.data, std::string("c:\\qrz\0", 7));
}

TEST(RegistryFile, RefusesMalformedFiles) {
  // The texts break different rules, among them a missing header line, a value before any key, an
  // unknown root, an empty part in a key path, an unterminated string, text after a value, nine
  // digits in a dword and a comma with nothing after it.
  const char* cases[] = {
      "",
      "REGEDIT5\r\n",
      "[HKEY_CURRENT_USER\\Software]\r\n",
      "REGEDIT4\r\n\"V\"=\"x\"\r\n",
      "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\r\n",
      "REGEDIT4\r\n[HKEY_NOWHERE\\Software]\r\n",
      "REGEDIT4\r\n[HKEY_CURRENT_USER\\\\Software]\r\n",
      "REGEDIT4\r\n[HKEY_CURRENT_USER\\S]\r\n\"V\"=\"unterminated\r\n",
      "REGEDIT4\r\n[HKEY_CURRENT_USER\\S]\r\n\"V\"=\"bad \\n escape\"\r\n",
      "REGEDIT4\r\n[HKEY_CURRENT_USER\\S]\r\n\"V\"=\"x\" tail\r\n",
      "REGEDIT4\r\n[HKEY_CURRENT_USER\\S]\r\n\"V\"=dword:123456789\r\n",
      "REGEDIT4\r\n[HKEY_CURRENT_USER\\S]\r\n\"V\"=dword:xyz\r\n",
      "REGEDIT4\r\n[HKEY_CURRENT_USER\\S]\r\n\"V\"=hex:1,2g\r\n",
      "REGEDIT4\r\n[HKEY_CURRENT_USER\\S]\r\n\"V\"=hex:01,\r\n",
      "REGEDIT4\r\n[HKEY_CURRENT_USER\\S]\r\n\"V\"=hex(z):01\r\n",
      "REGEDIT4\r\n[HKEY_CURRENT_USER\\S]\r\n\"V\" \"x\"\r\n",
      "REGEDIT4\r\n[HKEY_CURRENT_USER\\S]\r\nV=\"x\"\r\n",
      "REGEDIT4\r\n[HKEY_CURRENT_USER\\S]\r\n\"V\"=text\r\n",
  };
  for (const char* text : cases) {
    EXPECT_FALSE(parseRegistryFile(text).error.empty()) << text;
  }
}

TEST(RegistryFile, SkipsCommentsAndDeletionEntries) {
  // A key header that starts with a minus drops the value below it as well, and a minus in place
  // of a value leaves V out while its neighbour W is kept.
  const RegistryParse parse = parseRegistryFile(
      "REGEDIT4\r\n; exported\r\n[-HKEY_CURRENT_USER\\Old]\r\n\"gone\"=\"x\"\r\n"
      "[HKEY_CURRENT_USER\\S]\r\n\"V\"=-\r\n\"W\"=\"w\"\r\n");
  ASSERT_TRUE(parse.error.empty()) << parse.error;
  // Parsed keys are looked up by their full path in lower case, and values by their lower-case
  // names.
  EXPECT_EQ(parse.keys.count("hkey_current_user\\old"), 0u);
  const RegistryKey& key = parse.keys.at("hkey_current_user\\s");
  EXPECT_EQ(key.values.count("v"), 0u);
  EXPECT_EQ(key.values.count("w"), 1u);
}

}  // namespace
}  // namespace qrz::platform
