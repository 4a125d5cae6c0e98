/*
 * Checks which texts pass as a plain file name and which as a relative folder path, by running
 * both predicates over one table.
 */
#include "platform/file_names.h"

#include <gtest/gtest.h>

namespace qrz::platform {
namespace {

struct NameCase {
  const char* text;
  bool plainName;
  bool relativePath;
};

// Backslashes may stand only between non-empty parts, and a . or .. part spoils the whole path
// wherever it stands. bin\win32 is the row where the two answers differ.
TEST(FileNames, PlainNamesAndRelativeFolderPaths) {
  const NameCase cases[] = {
      {"fonts", true, true},
      {"Fonts 2.v1", true, true},
      {"bin\\win32", false, true},
      {"", false, false},
      {".", false, false},
      {"..", false, false},
      {"a\\..\\..\\etc", false, false},
      {"a\\.\\b", false, false},
      {"\\bin", false, false},
      {"bin\\", false, false},
      {"a\\\\b", false, false},
      {"c:\\bin", false, false},
      {"c:bin", false, false},
      {"a/b", false, false},
      {"a*b", false, false},
      {"a\x1b[2Jb", false, false},
      {"caf\xc3\xa9", true, true},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(isPlainFileName(c.text), c.plainName);
    EXPECT_EQ(isRelativeFolderPath(c.text), c.relativePath);
  }
}

}  // namespace
}  // namespace qrz::platform
