// The second stage's command line, as setup starts it:
//
//   setup2.exe HOME [/u USERDIR]
//
// HOME and USERDIR are drive paths ("c:\qrz", "c:" for a root). "/u" (or
// "-u", any case) introduces the user directory of a Personal or User setup.
#pragma once

#include <string>
#include <vector>

namespace qrz::setup2 {

struct CommandLine {
  std::string homeDir;
  std::string userDir;  // empty: no user part
  bool help = false;
  std::string error;    // empty when the arguments were understood
};

// Reads the arguments after the program name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

}  // namespace qrz::setup2
