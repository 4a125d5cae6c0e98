/*
 * Runs one table of names and patterns through matchesPattern and prints the failing pair.
 */
#include "platform/name_pattern.h"

#include <gtest/gtest.h>

namespace qrz::platform {
namespace {

// A star may match nothing, a question mark needs a character, and case folds for ASCII letters
// but not beyond: byte e9 matches itself, not c9.
TEST(NamePattern, MatchesLikeWindowsPatterns) {
  const struct {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"SETUP2.EXE", "setup?.*", true}, {"setup.exe", "setup?.*", false}, {"install.ins", "*", true},
      {"", "*", true},                  {"", "?", false},                 {"abcab", "*ab", true},
      {"abcabd", "*ab", false},         {"aXbYb", "a*b", true},           {"abc", "a*c*", true},
      {"abc", "ABC", true},             {"abc", "ab", false},             {"ab", "abc", false},
      {"a.b.c", "*.c", true},           {"caf\xe9", "CAF\xe9", true},     {"caf\xe9", "CAF\xc9", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(matchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
  }
}

}  // namespace
}  // namespace qrz::platform
