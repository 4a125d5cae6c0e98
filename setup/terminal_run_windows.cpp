// A run for a person on Windows: USER32 shows the dialogs and the boxes;
// the log and the recording watch the real windows' messages.
#include "host/user32_host.h"
#include "terminal_run.h"
#include "watched_run.h"

namespace qrz {

int runOnTerminal(const CommandOptions& options, std::string& /*refusal*/) {
  User32Host windows;
  return runWatched(windows, options);
}

}  // namespace qrz
