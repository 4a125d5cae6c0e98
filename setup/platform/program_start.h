// The stand-in for WinExec: starts a program without waiting for it.
//
// The program is named by its drive path and given its arguments as
// separate texts; it is started directly, never through a shell, so a
// blank or a shell character in an argument stays part of that argument:
// on Linux by posix_spawn with the texts as its arguments, on Windows by
// CreateProcessA with the command line command_line_text.h forms of them. The new process inherits the environment and the working
// folder (the current drive's folder after changeDrive). The layer does not
// wait for it; the process that started it is expected to end soon, after
// which the system reaps the child.
#pragma once

#include <string>
#include <vector>

#include "platform/installation_lock.h"

namespace qrz::platform {

// True when the program really started: false for a path without a mapped
// drive, a missing file, and a file that is not executable. With a held
// `handOver` lock, the started program receives it (InstallationLock::
// acquire there takes it over), and this process no longer removes the
// lock file when it lets go.
bool startProgram(const std::string& programPath, const std::vector<std::string>& arguments,
                  InstallationLock* handOver = nullptr) noexcept;

}  // namespace qrz::platform
