// The second stage's waiting start of another program (the kit's upqrz):
// started directly, never through a shell, and waited for (posix_spawn on
// Linux, CreateProcess on Windows).
#pragma once

#include <string>
#include <vector>

namespace qrz::setup2 {

struct ChildOutcome {
  bool started = false;  // false: the program could not be started, or was not after a signal
  int exitCode = -1;     // the exit code; on Linux 128 + the signal when a signal ended it
  std::string output;    // standard output and error, when they were collected
};

// How the child's standard output and error are handled.
enum class ChildOutput {
  kShown,      // inherited: the child writes to the person's terminal
  kCollected,  // collected into ChildOutcome::output, shown to nobody
};

// Starts the host program `program` with `arguments` (argument 0 is
// `program`) and waits until it ends. Standard input is the null device, so
// a child never waits for the keyboard. An interruption caught while it
// runs reaches it too (on Linux passed on, on Windows through the console
// they share); after one was caught, none is started.
ChildOutcome runChild(const std::string& program, const std::vector<std::string>& arguments, ChildOutput output);

}  // namespace qrz::setup2
