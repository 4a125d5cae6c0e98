/*
 * Starts a program in a child process with its output on a pipe, reads the pipe to its end and
 * then collects the exit status. runProgram() does this in one go; runAndInterrupt() puts a loop
 * in between that stops the child, asks the condition and sends the signal. StartedProgram carries
 * the process id, the pipe and the status from step to step. A child's end can be waited for only
 * once, so `ended` records that this has been done.
 */
#include "run_program.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

namespace qrz::test {
namespace {

struct StartedProgram {
  pid_t pid = -1;
  int output = -1;    // the read end of its standard output
  bool ended = false;  // already waited for; `status` says how
  int status = 0;
};

// In the child: what the test runner may have set (an ignored SIGINT of a
// background job, a blocked signal) is not handed on to the program.
void resetSignals() {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) ::signal(signal, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// In the child, exit code 127 means that the working folder could not be entered or the program
// not started. When the pipe cannot be made, pid stays -1 and the callers return an empty result.
StartedProgram startProgram(const std::string& program, const std::vector<std::string>& arguments,
                            const ProgramOptions& options) {
  StartedProgram started;
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return started;
  started.pid = ::fork();
  if (started.pid == 0) {
    ::dup2(pipeEnds[1], 1);
    if (options.joinErrors) ::dup2(pipeEnds[1], 2);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    int devNull = ::open("/dev/null", O_RDONLY);
    ::dup2(devNull, 0);
    // Comes before execv, so a relative program path is looked up from the working folder.
    if (!options.workingFolder.empty() && ::chdir(options.workingFolder.c_str()) != 0) ::_exit(127);
    resetSignals();
    // Set after resetSignals(); an ignored signal stays ignored across execv, and so does the
    // limit.
    if (options.fileSizeLimit >= 0) {
      // A short write instead of the signal that would end the program.
      ::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  started.output = pipeEnds[0];
  return started;
}

// Reads before it waits: a program with more output than the pipe holds would block and never end
// if it were waited for first.
ProgramResult finishProgram(StartedProgram& started) {
  ProgramResult result;
  char buffer[4096];
  for (;;) {
    ssize_t got = ::read(started.output, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    result.output.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(started.output);
  if (!started.ended) {
    while (::waitpid(started.pid, &started.status, 0) < 0 && errno == EINTR) {
    }
  }
  if (WIFEXITED(started.status)) result.exitCode = WEXITSTATUS(started.status);
  if (WIFSIGNALED(started.status)) result.signal = WTERMSIG(started.status);
  return result;
}

// Stops the program; true when it stopped, false when it ended first.
bool stop(StartedProgram& started) {
  ::kill(started.pid, SIGSTOP);
  // WUNTRACED makes waitpid report a stopped child too, not only one that has ended.
  while (::waitpid(started.pid, &started.status, WUNTRACED) < 0 && errno == EINTR) {
  }
  started.ended = !WIFSTOPPED(started.status);
  return !started.ended;
}

}  // namespace

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const ProgramOptions& options) {
  StartedProgram started = startProgram(program, arguments, options);
  if (started.pid < 0) return {};
  return finishProgram(started);
}

ProgramResult runAndInterrupt(const std::string& program, const std::vector<std::string>& arguments,
                              const ProgramOptions& options, const std::function<bool()>& holds,
                              int signal, bool& sent) {
  sent = false;
  StartedProgram started = startProgram(program, arguments, options);
  if (started.pid < 0) return {};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!sent && !started.ended && std::chrono::steady_clock::now() < deadline) {
    // WNOHANG only looks whether the program has ended, and collects its status if so.
    if (::waitpid(started.pid, &started.status, WNOHANG) == started.pid) {
      started.ended = true;
    } else if (holds() && stop(started)) {
      // The first answer came while the program was running and may be out of date; only this one,
      // with the program stopped, counts. Either way it is then set going again.
      if (holds()) {
        ::kill(started.pid, signal);  // taken when it goes on
        sent = true;
      }
      ::kill(started.pid, SIGCONT);
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  // After the deadline, too, the program is left to run to its own end.
  return finishProgram(started);
}

}  // namespace qrz::test
