// Runs a program and collects its standard output and exit code, for tests
// that check what a user of the command line sees.
#pragma once

#include <string>
#include <vector>

namespace qrz::test {

struct ProgramResult {
  int exitCode = -1;  // -1 when the program did not exit normally
  std::string output;
};

// Runs `program` with `arguments` in `workingFolder` (empty: the current
// one), with standard input from /dev/null and standard error joined to
// standard output only when `joinErrors` is set.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingFolder = {}, bool joinErrors = false);

}  // namespace qrz::test
