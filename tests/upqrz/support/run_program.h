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

struct ProgramOptions {
  std::string workingFolder;  // empty: the current one
  bool joinErrors = false;    // standard error into the same output
  long fileSizeLimit = -1;    // bytes a file may grow to; writes past it fall short
};

// Runs `program` with `arguments`, standard input from /dev/null.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const ProgramOptions& options);
inline ProgramResult runProgram(const std::string& program,
                                const std::vector<std::string>& arguments,
                                const std::string& workingFolder = {}) {
  return runProgram(program, arguments, ProgramOptions{workingFolder});
}

}  // namespace qrz::test
