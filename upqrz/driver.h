// The unpacker from banner to exit code.
#pragma once

namespace qrz {

// Runs one invocation and returns its exit code (0, or 1 after the usage
// text); errors end the program through fatalError.
int runUnpacker(int argc, const char* const* argv);

}  // namespace qrz
