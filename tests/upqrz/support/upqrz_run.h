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

inline ProgramResult runUpqrz(const std::vector<std::string>& arguments,
                              const std::string& folder = {}) {
  return runProgram(UPQRZ_BINARY, arguments, folder);
}

// "\n***** message\n\n", as every error ends.
inline std::string errorText(const std::string& message) {
  return "\n***** " + message + "\n\n";
}

}  // namespace qrz::test
