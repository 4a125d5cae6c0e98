// The program as the system starts it: the hidden main window that owns
// every dialog, the source and its script, the wizard, the home drive made
// the current one, the second stage, and the end through the quit message.
#pragma once

#include "dialog/win_types.h"

namespace qrz {

// What the run came to, for a caller that reports it (the exit status
// itself is the quit message's value, always 0).
struct RunOutcome {
  bool sourceLocated = false;      // the source was found and install.ins read
  bool wizardCompleted = false;    // every dialog and the final copy succeeded
  bool secondStageStarted = false;
  bool stoppedOnFailure = false;   // the wizard ended on a failure, not an answer
};

// Runs the program once; returns the exit status, 0.
int setupEntry(HINSTANCE instance, RunOutcome* outcome = nullptr);

// The class and caption of the hidden main window.
inline constexpr const char* kMainWindowClass = "NTSetupWClass";
inline constexpr const char* kMainWindowCaption = "Quorix/NT Setup";

}  // namespace qrz
