// A run for a person through a host that shows the dialogs (the terminal
// on Linux, USER32 on Windows), watched by the install log and, with
// --record, by the recorder of the answers given.
#pragma once

#include "command_options.h"
#include "dialog/dialog_host.h"

namespace qrz {

// Runs the wizard on `shown` and gives its exit status; `shown` gives the
// screen back once the last dialog has closed, before the recording is
// written.
int runWatched(DialogHost& shown, const CommandOptions& options);

}  // namespace qrz
