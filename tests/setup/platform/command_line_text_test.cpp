/*
 * Checks how a program and its arguments are joined into one command line: each table row goes
 * through commandLineOf and is compared with the exact text expected.
 */
#include "platform/command_line_text.h"

#include <gtest/gtest.h>

namespace qrz::platform {
namespace {

TEST(CommandLineText, QuotesOnlyWhatWouldSplitOrJoinArguments) {
  const struct {
    const char* program;
    std::vector<std::string> arguments;
    const char* line;
  } cases[] = {
      {"c:\\qrz\\usr\\setup2.exe", {"c:\\qrz", "/u", "c:\\qrz\\usr"}, "c:\\qrz\\usr\\setup2.exe c:\\qrz /u c:\\qrz\\usr"},
      {"d:\\u\\setup2.exe", {"c:"}, "d:\\u\\setup2.exe c:"},
      {"c:\\my kit\\setup2.exe", {"c:\\my kit\\home"}, "\"c:\\my kit\\setup2.exe\" \"c:\\my kit\\home\""},
      {"p.exe", {"", "a\tb"}, "p.exe \"\" \"a\tb\""},
      {"p.exe", {"say \"hi\""}, "p.exe \"say \\\"hi\\\"\""},
      // Backslashes count double only before a quote, the closing one too.
      {"p.exe", {"c:\\a b\\", "x\\\\\"y"}, "p.exe \"c:\\a b\\\\\" \"x\\\\\\\\\\\"y\""},
      {"p.exe", {"c:\\a\\", "a\\b"}, "p.exe c:\\a\\ a\\b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(commandLineOf(c.program, c.arguments), c.line) << c.line;
  }
}

}  // namespace
}  // namespace qrz::platform
