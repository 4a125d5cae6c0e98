// What the second stage does when it is asked to stop (on Linux SIGINT,
// SIGTERM or SIGHUP; on Windows Ctrl+C or Ctrl+Break): the unpacker it is
// waiting for stops as well, no further step is begun, and once the parts
// not installed are named the program ends as the interruption ends a
// program, so the one who started it sees why.
//
// The handler only records the interruption (and on Linux passes it on);
// everything else happens at the next step, outside the handler. The build
// chooses the system's: interruption.cpp or interruption_windows.cpp.
#pragma once

#include <string>

namespace qrz::setup2 {

// Catches the interruptions, except those that were ignored when the
// program started (a program started with SIGHUP ignored stays so).
void catchInterruptions();

// The first interruption caught, as its signal number; 0 while none has
// come.
int interruptingSignal();

// "SIGINT", "SIGTERM", "SIGHUP"; "Ctrl+C", "Ctrl+Break".
const char* signalName(int signal);

// The interruptions the program stops on, for its usage text.
const char* interruptionNames();

// Why a step was not begun: "stopped by SIGTERM" once an interruption was
// caught; empty while none has come.
std::string stopReason();

// Ends the program as the interruption caught ends one (by the signal
// itself; with STATUS_CONTROL_C_EXIT on Windows), after flushing what was
// printed; returns when none was caught.
void endByInterruptingSignal();

}  // namespace qrz::setup2
