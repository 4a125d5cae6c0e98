// The unpacker's only error path: a message on standard output and exit 1.
#pragma once

namespace qrz {

// Prints "\n***** ", the formatted message and "\n\n" on standard output and
// ends the program with exit code 1. Open files are left to the ending
// process. The screen layer registers a hook so that the terminal is put
// back as it was before the message appears.
[[noreturn]] void fatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));

using ExitHook = void (*)();
void setFatalErrorHook(ExitHook hook);

}  // namespace qrz
