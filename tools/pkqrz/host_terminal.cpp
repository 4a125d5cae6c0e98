/*
 * Asks isatty, which returns 1 for a terminal, 0 otherwise.
 */
#include "host_terminal.h"

#include <unistd.h>

namespace qrz::pk::host {

bool standardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace qrz::pk::host
