// The command line of upqrz: options, the archive and the name pattern.
#pragma once

#include <string>

#include "unpack_session.h"

namespace qrz {

enum class CommandLineOutcome { run, usage };

// Walks the arguments after the program name into the session. Returns
// `usage` for an unknown option, a third plain argument, an option without
// its value or a missing archive; an -attr value that is not 0..255 (or a
// -path value that does not fit its buffer) ends the program at once.
CommandLineOutcome parseCommandLine(UnpackSession& session, int argc, const char* const* argv);

// Prints the usage text, one line at a time.
void printUsage();

// The archive name for `infile`: when the last path component has no
// extension, ".qrz" is appended and the whole name is put in lower case.
std::string completeArchiveName(const std::string& infile);

}  // namespace qrz
