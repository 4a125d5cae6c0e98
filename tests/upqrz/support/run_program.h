// Runs a program and collects its standard output and exit code, for tests
// that check what a user of the command line sees.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace qrz::test {

struct ProgramResult {
  int exitCode = -1;  // -1 when the program did not exit normally
  int signal = 0;     // the signal that ended it, when one did
  std::string output;
};

struct ProgramOptions {
  std::string workingFolder;  // empty: the current one
  bool joinErrors = false;    // standard error into the same output
  long fileSizeLimit = -1;    // bytes a file may grow to; writes past it fall short
};

// Runs `program` with `arguments`, standard input from /dev/null, every
// signal at its default action.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const ProgramOptions& options);
inline ProgramResult runProgram(const std::string& program,
                                const std::vector<std::string>& arguments,
                                const std::string& workingFolder = {}) {
  return runProgram(program, arguments, ProgramOptions{workingFolder});
}

// Runs `program` as runProgram does and sends it `signal` at a moment when
// `holds()` is true: the program is stopped while `holds()` is asked, so
// what it answers is still so when the signal comes. `sent` tells whether
// that moment came before the program ended by itself.
ProgramResult runAndInterrupt(const std::string& program, const std::vector<std::string>& arguments,
                              const ProgramOptions& options, const std::function<bool()>& holds,
                              int signal, bool& sent);

}  // namespace qrz::test
