/*
 * Starts a program in a child process with its streams redirected, and lets the owner signal it by
 * pid. The pid, the reaped flag and the kept status are shared by wait() and the destructor, so
 * the child is reaped once.
 */
#include "support/started_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace qrz::kittest {

StartedProgram::StartedProgram(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& outputFile) {
  // The array is complete before the fork, leaving the child just system calls to make.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_ = ::fork();
  if (pid_ != 0) return;
  const int output = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int input = ::open("/dev/null", O_RDONLY);
  if (output < 0 || input < 0) ::_exit(127);
  ::dup2(input, 0);
  ::dup2(output, 1);
  ::dup2(output, 2);
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

StartedProgram::~StartedProgram() {
  if (pid_ > 0 && !reaped_) {
    ::kill(pid_, SIGKILL);
    wait();
  }
}

int StartedProgram::wait() {
  if (pid_ <= 0 || reaped_) return status_;
  int status = 0;
  // An interrupted wait is tried again; another error leaves the status at -1.
  while (::waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) return status_;
  }
  reaped_ = true;
  status_ = status;
  return status_;
}

bool waitForFile(const std::string& hostPath) {
  for (int i = 0; i < 2000; ++i) {
    if (::access(hostPath.c_str(), F_OK) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace qrz::kittest
