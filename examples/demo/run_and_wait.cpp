// run_and_wait: runs a command and waits for it and for every process it
// leaves behind.
//
//   run_and_wait PROGRAM [ARGUMENT...]
//
// setup starts its second stage and ends without waiting for it, as an
// installer started from a desktop does; a script that wants to look at the
// installed files afterwards must wait for the second stage too. This
// program becomes the subreaper of everything PROGRAM starts, so the second
// stage, orphaned when setup ends, is handed to it and waited for here.
//
// Exit status: PROGRAM's when it is not 0, else the first non-zero status
// of a process left behind, else 0; 127 when PROGRAM cannot be started.
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace {

int statusCode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: run_and_wait PROGRAM [ARGUMENT...]\n", stderr);
    return 2;
  }
  if (::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0) {
    std::fprintf(stderr, "run_and_wait: cannot wait for the processes left behind: %s\n", std::strerror(errno));
    return 2;
  }
  pid_t first = 0;
  const int error = posix_spawnp(&first, argv[1], nullptr, nullptr, argv + 1, environ);
  if (error != 0) {
    std::fprintf(stderr, "run_and_wait: cannot start %s: %s\n", argv[1], std::strerror(error));
    return 127;
  }
  int firstCode = 0;
  int leftBehindCode = 0;
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(-1, &status, 0);
    if (ended < 0) {
      if (errno == EINTR) continue;
      break;  // ECHILD: nobody is left
    }
    const int code = statusCode(status);
    if (ended == first) {
      firstCode = code;
    } else if (leftBehindCode == 0) {
      leftBehindCode = code;
    }
  }
  return firstCode != 0 ? firstCode : leftBehindCode;
}
