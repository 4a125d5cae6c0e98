// The unpacker's only error path: a message on standard output and exit 1.
#pragma once

namespace qrz {

// Prints "\n***** ", the formatted message and "\n\n" on standard output and
// ends the program with exit code 1. The unfinished output file is removed
// and the display put back as the program found it first; open files are
// left to the ending process.
[[noreturn]] void fatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace qrz
