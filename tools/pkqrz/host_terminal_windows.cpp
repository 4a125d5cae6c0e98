// A console, not merely a character device: the C run-time's isatty says
// yes for NUL too.
#include <windows.h>

#include "host_terminal.h"

namespace qrz::pk::host {

bool standardErrorIsTerminal() {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

}  // namespace qrz::pk::host
