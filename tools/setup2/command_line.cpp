/*
 * Sorts the arguments in one pass into home directory, user directory and help, and stops at the
 * first one that does not fit.
 */
#include "command_line.h"

namespace qrz::setup2 {
namespace {

bool isUserOption(const std::string& argument) {
  return argument.size() == 2 && (argument[0] == '/' || argument[0] == '-') && (argument[1] == 'u' || argument[1] == 'U');
}

bool isHelpOption(const std::string& argument) { return argument == "--help" || argument == "/?"; }

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (isHelpOption(argument)) {
      line.help = true;
    } else if (isUserOption(argument)) {
      // The next argument is taken as it stands, even if it looks like an option.
      if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
        line.error = "/u needs the user directory after it";
        return line;
      }
      if (!line.userDir.empty()) {
        line.error = "/u is given twice";
        return line;
      }
      line.userDir = arguments[++i];
    } else if (line.homeDir.empty() && !argument.empty()) {
      // Only the first plain argument becomes the home directory; a second one, or an empty one,
      // is an error.
      line.homeDir = argument;
    } else {
      line.error = "unexpected argument \"" + argument + "\"";
      return line;
    }
  }
  // A request for help is valid without a home directory.
  if (line.homeDir.empty() && !line.help) line.error = "the home directory is missing";
  return line;
}

}  // namespace qrz::setup2
