#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "held_interruptions.h"
#include "interruption.h"

extern char** environ;

namespace qrz::setup2 {
namespace {

// The file actions and attributes of one start, released on every path.
class SpawnSetup {
 public:
  SpawnSetup() {
    // The posix_spawn calls return an error number instead of setting errno, so 0 is success. Each
    // flag records whether the destructor has something to destroy.
    actionsReady_ = posix_spawn_file_actions_init(&actions_) == 0;
    attributesReady_ = posix_spawnattr_init(&attributes_) == 0;
  }
  ~SpawnSetup() {
    if (actionsReady_) posix_spawn_file_actions_destroy(&actions_);
    if (attributesReady_) posix_spawnattr_destroy(&attributes_);
  }
  // A copy would destroy the same actions and attributes twice.
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // Standard input from /dev/null; with `writeEnd`, output and errors to it.
  bool prepare(int writeEnd, int readEnd) {
    if (!actionsReady_ || !attributesReady_) return false;
    bool ok = posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0) == 0;
    if (writeEnd >= 0) {
      // Both duplicates must be made before the original write end is closed. Each step runs only
      // if the ones before it succeeded.
      ok = ok && posix_spawn_file_actions_adddup2(&actions_, writeEnd, 1) == 0 &&
           posix_spawn_file_actions_adddup2(&actions_, writeEnd, 2) == 0 &&
           posix_spawn_file_actions_addclose(&actions_, writeEnd) == 0 &&
           posix_spawn_file_actions_addclose(&actions_, readEnd) == 0;
    }
    // The child starts with no signal blocked and SIGPIPE at its default.
    sigset_t none;
    sigset_t pipeSignal;
    sigemptyset(&none);
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // The mask and the default set take effect only through the two flags set last.
    ok = ok && posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
         posix_spawnattr_setsigdefault(&attributes_, &pipeSignal) == 0 &&
         posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
    return ok;
  }

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_{};
  posix_spawnattr_t attributes_{};
  bool actionsReady_ = false;
  bool attributesReady_ = false;
};

// Appends until end of file, which comes once no process holds the write end any more. An
// interrupted read is retried; another error ends the reading and keeps what has arrived.
void readAll(int fd, std::string& into) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      into.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      return;
    }
  }
}

// Waits until the child has ended and only then, with the signals held,
// forgets and reaps it: a signal is never passed on to a process that has
// since been given the child's number.
int waitFor(pid_t child) {
  siginfo_t ended{};
  while (::waitid(P_PID, child, &ended, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
  const HeldInterruptions held;
  passInterruptionsTo(0);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

ChildOutcome runChild(const std::string& program, const std::vector<std::string>& arguments, ChildOutput output) {
  ChildOutcome outcome;
  int ends[2] = {-1, -1};
  if (output == ChildOutput::kCollected && ::pipe2(ends, O_CLOEXEC) != 0) return outcome;
  SpawnSetup setup;
  std::vector<std::string> texts = arguments;
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  // What this process has printed must come before what the child prints.
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t child = 0;
  int error = -1;
  {
    // Held, so that a signal either comes before the start (and there is
    // none) or finds the child to pass it on to.
    const HeldInterruptions held;
    if (interruptingSignal() == 0 && setup.prepare(ends[1], ends[0])) {
      error = posix_spawn(&child, program.c_str(), setup.actions(), setup.attributes(), argv.data(), environ);
    }
    if (error == 0) passInterruptionsTo(child);
  }
  if (ends[1] >= 0) ::close(ends[1]);
  if (error == 0) {
    outcome.started = true;
    if (ends[0] >= 0) readAll(ends[0], outcome.output);
    outcome.exitCode = waitFor(child);
  }
  if (ends[0] >= 0) ::close(ends[0]);
  return outcome;
}

}  // namespace qrz::setup2
