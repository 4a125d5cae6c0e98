// A run for a person, with the dialogs on the terminal (and, with
// --record, the answers given written to a file). The build chooses the
// host: the terminal host on Linux, USER32 on Windows.
#pragma once

#include <string>

#include "command_options.h"

namespace qrz {

// Runs the wizard and gives the exit status; when there is nothing to run
// on, 2 and `refusal` says why (for standard error).
int runOnTerminal(const CommandOptions& options, std::string& refusal);

}  // namespace qrz
