// A program started without waiting for it, so that a test can act on it
// while it runs (send it a signal) and then see how it ended, a signal
// included, which ProgramRun's exit code cannot tell.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace qrz::kittest {

class StartedProgram {
 public:
  // Standard output and error go to the file `outputFile`, standard input
  // is /dev/null.
  StartedProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& outputFile);
  // A program still running is killed and reaped.
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  pid_t pid() const { return pid_; }
  // Waits until it has ended; its wait status, -1 when it never started.
  int wait();

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = -1;
};

// Waits until the file `hostPath` exists, up to 20 seconds; whether it does.
bool waitForFile(const std::string& hostPath);

}  // namespace qrz::kittest
