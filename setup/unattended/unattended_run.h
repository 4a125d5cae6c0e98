// An unattended run: setup answered from an answer file, without a
// terminal, ending with an exit code that tells a deployment script what
// happened.
#pragma once

#include <string>

#include "program_entry.h"

namespace qrz {

inline constexpr int kExitStarted = 0;         // the second stage was started
inline constexpr int kExitCancelled = 1;       // cancelled by the answers
inline constexpr int kExitUsage = 2;           // usage or setting error, before any dialog
inline constexpr int kExitAnswersDoNotFit = 3; // the answers do not fit what setup shows
inline constexpr int kExitFailed = 4;          // setup stopped on a failure

// Replays the answer file at `path` (a host path) and gives the exit code;
// the reasons for 2, 3 and 4 go to standard error (and the log).
int runAnswered(const std::string& path);

// What a run came to, as the exit code of an unattended run.
int exitCodeOf(const RunOutcome& outcome);

// The name of the font set at a place of the list dialog 500 shows.
std::string listedFontName(int index);

}  // namespace qrz
