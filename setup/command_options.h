// setup's command line:
//
//   setup [--answers FILE | --record FILE] [--log FILE] [--help] [--version]
#pragma once

#include <string>

namespace qrz {

struct CommandOptions {
  bool help = false;
  bool version = false;
  std::string answers;  // replay this answer file, without a terminal
  std::string record;   // write the person's answers to this file
  std::string log;      // the installation log; "-" is standard error
  std::string error;    // empty when the command line is sound
};

CommandOptions parseCommandOptions(int argc, const char* const* argv);

}  // namespace qrz
