// Runs the built upqrz in a folder and splits off its banner.
#pragma once

#include <string>
#include <vector>

#include "run_program.h"

namespace qrz::test {

inline const std::string kBanner =
    "\nPacked Decompression Utility Version 4.0\n"
    "Quorix/NT installation kit archive unpacker\n"
    "\n";

// `fileSizeLimit`: the bytes a file may grow to (-1: no limit).
inline ProgramResult runUpqrz(const std::vector<std::string>& arguments,
                              const std::string& folder = {}, long fileSizeLimit = -1) {
  ProgramOptions options{folder};
  options.fileSizeLimit = fileSizeLimit;
  return runProgram(UPQRZ_BINARY, arguments, options);
}

// "\n***** message\n\n", as every error ends.
inline std::string errorText(const std::string& message) {
  return "\n***** " + message + "\n\n";
}

}  // namespace qrz::test
