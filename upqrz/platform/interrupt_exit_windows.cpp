// Interrupts on Windows: the console's Ctrl+C, Ctrl+Break and close events
// come to a handler on a thread of their own, while the program goes on.
// One lock orders the clean-up after any file being made or renamed, and
// the handler keeps it to the end, so nothing is held or released after
// the clean-up began; the program then ends at once, as a Ctrl+C ends it.
#include <windows.h>

#include "interrupt_exit.h"
#include "interrupt_state.h"

namespace qrz::interrupt {
namespace {

CRITICAL_SECTION lock;
const bool lockReady = (::InitializeCriticalSection(&lock), true);

void deleteHeldFile() {
  int folder;
  const char* path;
  if (!state::heldFile(folder, path)) return;
  ::DeleteFileA(path);  // shared for deletion: gone once the program's handles close
  releaseFile();
}

void writeDisplayText() {
  const std::string_view text = state::displayText();
  HANDLE out = ::GetStdHandle(state::displayStream() == DisplayStream::standardError ? STD_ERROR_HANDLE
                                                                                      : STD_OUTPUT_HANDLE);
  for (std::size_t done = 0; done < text.size();) {
    DWORD put = 0;
    if (!::WriteFile(out, text.data() + done, static_cast<DWORD>(text.size() - done), &put, nullptr) || put == 0) {
      break;
    }
    done += put;
  }
  if (DisplayRestorer restore = state::displayRestorer()) restore();
}

BOOL WINAPI endByConsoleEvent(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
  ::EnterCriticalSection(&lock);  // kept: the program ends here
  deleteHeldFile();
  writeDisplayText();
  ::TerminateProcess(::GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
  return TRUE;
}

}  // namespace

// Where Ctrl+C was switched off for the program (a process group of its
// own), the console never delivers it, and it stays off.
void installHandlers() { ::SetConsoleCtrlHandler(endByConsoleEvent, TRUE); }

Deferral::Deferral() { ::EnterCriticalSection(&lock); }

Deferral::~Deferral() { ::LeaveCriticalSection(&lock); }

bool holdFile(const char* path) { return holdFile(-1, path); }

void removeHeldFile() {
  Deferral deferral;
  deleteHeldFile();
}

}  // namespace qrz::interrupt
