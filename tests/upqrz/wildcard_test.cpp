/*
 * Checks matchWildcard against a table of patterns and names, then checks how letter case is
 * treated. Whether case counts is a setting that outlives a call, so each test sets it first and
 * does not depend on the order in which tests run.
 */
#include "wildcard.h"

#include <gtest/gtest.h>

namespace qrz {
namespace {

// "*.*" asks for a real dot, so README fails it. "*AB*B" fails on "AB" because the middle segment
// uses up both letters and leaves no B for the end.
TEST(Wildcard, Patterns) {
  setWildcardIgnoreCase(true);
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*", "", true},
      {"*", "ANY.TXT", true},
      {"***", "X", true},
      {"", "", true},
      {"", "A", false},
      {"*.*", "SETUP.EXE", true},
      {"*.*", "README", false},
      {"*.exe", "SETUP.EXE", true},
      {"*.exe", "SETUP.EXE.BAK", false},
      {"A?C", "ABC", true},
      {"A?C", "ABCD", false},
      {"A?C", "A.C", true},
      {"???", "ABC", true},
      {"???", "ABCD", true},
      {"???", "AB", false},
      {"?", "", false},
      {"readme.txt", "README.TXT", true},
      {"README.TXT", "README.TX", false},
      {"S*", "SETUP.EXE", true},
      {"S*", "XSETUP", false},
      {"*UP*", "SETUP.EXE", true},
      {"*UP*EXE", "SETUP.EXE", true},
      {"A*B*C", "AXBYC", true},
      {"A*B*C", "ACB", false},
      {"A**B", "AB", true},
      // Inner segments take their leftmost place; the last one must end the name.
      {"*A*A", "AXA", true},
      {"*AB*B", "AB", false},
      {"*?", "", false},
      {"*?", "A", true},
      {"?*", "A", true},
      {"A*?", "A", false},
      {"*.?", "X.Y", true},
  };
  // The rows share one check, so the pattern and name in the message tell which one failed.
  for (const Case& c : cases) {
    EXPECT_EQ(matchWildcard(c.pattern, c.name), c.matches)
        << "pattern '" << c.pattern << "' name '" << c.name << "'";
  }
}

TEST(Wildcard, LetterCaseOnlyWhenSwitchedOn) {
  setWildcardIgnoreCase(false);
  EXPECT_FALSE(matchWildcard("readme.txt", "README.TXT"));
  EXPECT_TRUE(matchWildcard("README.TXT", "README.TXT"));
  // '[' is 0x5B and '{' is 0x7B, apart by the same bit as 'A' and 'a'; folding by that bit alone
  // would match them below.
  setWildcardIgnoreCase(true);
  EXPECT_TRUE(matchWildcard("readme.txt", "README.TXT"));
  // Only ASCII letters fold: "[" and "{" are not "the same letter".
  EXPECT_FALSE(matchWildcard("[", "{"));
}

}  // namespace
}  // namespace qrz
