#include "terminal_run.h"

#include "host/terminal_host.h"
#include "unattended/unattended_run.h"
#include "watched_run.h"

namespace qrz {

// The lines for standard error wait while the terminal host holds the
// screen.
int runOnTerminal(const CommandOptions& options, std::string& refusal) {
  TerminalHost terminal;
  if (!terminal.start()) {
    refusal = "no terminal: setup shows its dialogs on a terminal, so start it from one "
              "(or answer them from a file with --answers)";
    return kExitUsage;
  }
  return runWatched(terminal, options);
}

}  // namespace qrz
