// The waiting start of the unpacker through CreateProcess, with its output
// through a pipe when it is collected. Its standard input is the NUL
// device, so it never waits for the keyboard. Ctrl+C reaches it through
// the console it shares with this program.
#include <windows.h>

#include <cstdio>

#include "child_process.h"
#include "interruption.h"
#include "platform/command_line_text.h"

namespace qrz::setup2 {
namespace {

// A handle closed however the start ends.
class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  ~Handle() { reset(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  HANDLE* out() { return &handle_; }
  void reset() {
    if (handle_ != nullptr) ::CloseHandle(handle_);
    handle_ = nullptr;
  }

 private:
  HANDLE handle_ = nullptr;
};

SECURITY_ATTRIBUTES inheritable() { return SECURITY_ATTRIBUTES{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE}; }

// An inheritable copy of one of this program's standard handles; none
// where it has none.
HANDLE inheritableCopy(DWORD which) {
  const HANDLE own = ::GetStdHandle(which);
  HANDLE copy = nullptr;
  if (own == nullptr || own == INVALID_HANDLE_VALUE ||
      !::DuplicateHandle(::GetCurrentProcess(), own, ::GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS)) {
    return nullptr;
  }
  return copy;
}

void readAll(HANDLE pipe, std::string& into) {
  char buffer[4096];
  DWORD got = 0;
  while (::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) into.append(buffer, got);
}

std::vector<std::string> argumentsAfterTheFirst(const std::vector<std::string>& arguments) {
  return arguments.empty() ? arguments : std::vector<std::string>(arguments.begin() + 1, arguments.end());
}

}  // namespace

ChildOutcome runChild(const std::string& program, const std::vector<std::string>& arguments, ChildOutput output) {
  ChildOutcome outcome;
  SECURITY_ATTRIBUTES attributes = inheritable();
  const Handle input(::CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &attributes,
                                   OPEN_EXISTING, 0, nullptr));
  Handle readEnd, writeEnd, shownOutput, shownErrors;
  if (output == ChildOutput::kCollected) {
    if (!::CreatePipe(readEnd.out(), writeEnd.out(), &attributes, 0)) return outcome;
    ::SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0);
  } else {
    *shownOutput.out() = inheritableCopy(STD_OUTPUT_HANDLE);
    *shownErrors.out() = inheritableCopy(STD_ERROR_HANDLE);
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.get();
  startup.hStdOutput = output == ChildOutput::kCollected ? writeEnd.get() : shownOutput.get();
  startup.hStdError = output == ChildOutput::kCollected ? writeEnd.get() : shownErrors.get();
  std::string commandLine = platform::commandLineOf(program, argumentsAfterTheFirst(arguments));
  // What this program has printed must come before what the child prints.
  std::fflush(stdout);
  std::fflush(stderr);
  PROCESS_INFORMATION process{};
  if (interruptingSignal() != 0 || !::CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                                     nullptr, nullptr, &startup, &process)) {
    return outcome;
  }
  const Handle child(process.hProcess);
  const Handle thread(process.hThread);
  // The child holds its own ends now; the pipe ends when the child does.
  writeEnd.reset();
  outcome.started = true;
  if (readEnd.get() != nullptr) readAll(readEnd.get(), outcome.output);
  DWORD code = 0;
  if (::WaitForSingleObject(child.get(), INFINITE) == WAIT_OBJECT_0 && ::GetExitCodeProcess(child.get(), &code)) {
    outcome.exitCode = static_cast<int>(code);
  }
  return outcome;
}

}  // namespace qrz::setup2
