// The spine of setup around the wizard: finding the installation source,
// the Copy setup's confirmation, the final copy of the second stage's files
// and the start of the second stage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dialog/win_types.h"

namespace qrz {

// Longest program path (and so source directory) that is taken whole.
inline constexpr std::size_t kProgramPathMax = 64;

// The box (and the line on standard error) for a copy that failed:
// "Can't copy SOURCE to TARGET!", so the person learns what stopped.
// `endsSetup` when setup ends on it (an unattended run then needs no answer).
void reportFailedCopy(HWND owner, const char* source, const char* target, bool endsSetup);

// Finds the source from the program's own path and reads install.ins; 1
// when both succeeded.
int locateSource(HWND mainWindow);

// The Copy setup: asks whether the image goes to the chosen directory,
// copies install.ins there as install.ini and writes the configuration.
int confirmImageCopy(HWND mainWindow);

// setup2.exe into the user (or home) directory; for a Shared setup also
// the files a later User setup starts from, into userins.
int copySecondStageFiles(HWND mainWindow);

// true when the wizard ended on a failure (a copy or the configuration of
// the Copy setup, the final copy) rather than on the person's answer.
bool wizardStoppedOnFailure();

// Takes the lock of the home directory before a pass first writes into it,
// so that two setups never install into one home directory at once; 1
// when this run holds it (or no lock can be had there, and the writes
// report for themselves), 0 after the box that says another setup is
// installing there.
int holdHomeDirectory(HWND owner);
// Lets the home directory go at the end of the run; after the second
// stage started, it holds the lock on.
void releaseHomeDirectory();

// Starts setup2.exe without waiting for it, handing it the home
// directory's lock; 1 when it started.
int startSecondStage(HWND mainWindow);

// The second stage's command line as it is shown and logged, and the
// program and arguments it is started with.
struct SecondStageStart {
  std::string commandLine;
  std::string program;
  std::vector<std::string> arguments;
};
SecondStageStart secondStageStart();

// Where locateSource learns the program's own path (GetModuleFileNameA's
// contract); replaceable so that tests can start from any drive. nullptr
// restores the platform's.
using ModuleFileNameSource = std::uint32_t (*)(char* buffer, std::uint32_t capacity);
void setModuleFileNameSource(ModuleFileNameSource source);

}  // namespace qrz
