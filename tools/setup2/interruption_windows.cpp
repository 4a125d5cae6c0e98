// Ctrl+C and Ctrl+Break, from a console control handler. The unpacker in
// the same console gets the same event itself; the handler only records
// it, and keeps the default action (the end of the program) from running.
#include <windows.h>

#include <atomic>
#include <csignal>
#include <cstdio>

#include "interruption.h"

namespace qrz::setup2 {
namespace {

std::atomic<int> caughtSignal{0};

// Runs on a thread of its own.
BOOL WINAPI onControl(DWORD event) {
  const int signal = event == CTRL_C_EVENT ? SIGINT : event == CTRL_BREAK_EVENT ? SIGBREAK : 0;
  if (signal == 0) return FALSE;
  int none = 0;
  caughtSignal.compare_exchange_strong(none, signal);
  return TRUE;
}

}  // namespace

// A program started with Ctrl+C ignored is not sent it at all, so that
// stays ignored.
void catchInterruptions() { ::SetConsoleCtrlHandler(onControl, TRUE); }

int interruptingSignal() { return caughtSignal.load(); }

const char* signalName(int signal) {
  switch (signal) {
    case SIGINT: return "Ctrl+C";
    case SIGBREAK: return "Ctrl+Break";
    default: return "an interruption";
  }
}

const char* interruptionNames() { return "Ctrl+C or Ctrl+Break"; }

void endByInterruptingSignal() {
  if (caughtSignal.load() == 0) return;
  std::fflush(stdout);
  std::fflush(stderr);
  ::ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}

}  // namespace qrz::setup2
