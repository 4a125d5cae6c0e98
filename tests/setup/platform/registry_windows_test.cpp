// The registry through ADVAPI32: values the test puts below the current
// user's branch, read back through the layer. The layer's names and those
// of <windows.h> meet in this one file.
#include <windows.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/registry.h"

namespace qrz::platform {
namespace {

// Checks the layer's registry reads against values that the system's own calls have stored. The
// fixture creates one key with a string and a number before each test and deletes the tree
// afterwards, so what the tests work on is the real registry of the account that runs them. The
// leading :: keeps the two sides apart: calls with it go to ADVAPI32, calls without it are the
// layer's functions of the same name.
constexpr const char* kTestKey = "Software\\Quorix Kit Tests\\NT";

class RegistryOnWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    HKEY key = nullptr;
    // A failure here skips the test body, but TearDown still runs.
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The stored size counts the terminator: nine characters and a zero byte make the 10 bytes the
    // first test expects.
    const char home[] = "c:\\quorix";
    const DWORD count = 42;
    ::RegSetValueExA(key, "HOMEDIR", 0, REG_SZ, reinterpret_cast<const BYTE*>(home), sizeof home);
    ::RegSetValueExA(key, "COUNT", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof count);
    ::RegCloseKey(key);
  }
  // Goes one level above kTestKey, because creating NT also creates its parent.
  void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Quorix Kit Tests"); }
};

TEST_F(RegistryOnWindows, ReadsValuesWithTheirTypesAndSizes) {
  RegKey key = 0;
  ASSERT_EQ(RegOpenKeyExA(kRegCurrentUser, kTestKey, 0, kRegQueryValue, &key), kRegSuccess);
  unsigned char data[16] = {};
  std::uint32_t type = 0;
  std::uint32_t size = sizeof data;
  // The value was stored as HOMEDIR, so this also shows that names match whatever their case.
  ASSERT_EQ(RegQueryValueExA(key, "homedir", nullptr, &type, data, &size), kRegSuccess);
  EXPECT_EQ(type, kRegSz);
  EXPECT_EQ(size, 10u);
  EXPECT_STREQ(reinterpret_cast<const char*>(data), "c:\\quorix");
  // One byte short of the ten needed: the call must refuse and still report the full size.
  size = 9;
  EXPECT_EQ(RegQueryValueExA(key, "HOMEDIR", nullptr, &type, data, &size), kRegMoreData);
  EXPECT_EQ(size, 10u);
  size = sizeof data;
  ASSERT_EQ(RegQueryValueExA(key, "COUNT", nullptr, &type, data, &size), kRegSuccess);
  EXPECT_EQ(type, kRegDword);
  EXPECT_EQ(size, 4u);
  size = sizeof data;
  EXPECT_EQ(RegQueryValueExA(key, "USERDIR", nullptr, &type, data, &size), kRegFileNotFound);
  EXPECT_EQ(RegCloseKey(key), kRegSuccess);
}

TEST_F(RegistryOnWindows, OpensBelowBothRootsForReadingOnly) {
  RegKey key = 0;
  EXPECT_EQ(RegOpenKeyExA(kRegCurrentUser, "Software\\Quorix Kit Tests\\None", 0, kRegQueryValue, &key),
            kRegFileNotFound);
  // The key exists, so the refusal comes from the write access asked for.
  EXPECT_EQ(RegOpenKeyExA(kRegCurrentUser, kTestKey, 0, kRegSetValue, &key), kRegAccessDenied);
  ASSERT_EQ(RegOpenKeyExA(kRegUsers, ".DEFAULT", 0, kRegQueryValue, &key), kRegSuccess);
  EXPECT_EQ(RegCloseKey(key), kRegSuccess);
  EXPECT_EQ(RegCloseKey(kRegCurrentUser), kRegSuccess);
  EXPECT_EQ(RegCloseKey(kRegUsers), kRegSuccess);
}

}  // namespace
}  // namespace qrz::platform
