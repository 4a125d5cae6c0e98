/*
 * Turns setup's argument list into a CommandOptions, stopping at the first argument in error. An
 * argument is compared with the two plain switches, then offered to takeValue for one file option
 * after another, and takeValue moves the caller's index on when the value is a separate argument.
 * Nothing is printed here; a problem is handed back as text in the error field.
 */
#include "command_options.h"

#include <cstring>

namespace qrz {

namespace {

// "--name FILE" or "--name=FILE" into `value`; false when it is not this
// option. A missing or repeated value is an error.
bool takeValue(const char* name, int argc, const char* const* argv, int& i, std::string& value, std::string& error) {
  const std::size_t length = std::strlen(name);
  const char* argument = argv[i];
  if (std::strncmp(argument, name, length) != 0) return false;
  // "--logs" begins with "--log" but goes on with 's', so it is not taken here and ends as an
  // unknown argument.
  if (argument[length] != '\0' && argument[length] != '=') return false;
  if (!value.empty()) {
    error = std::string(name) + " is given twice";
  } else if (argument[length] == '=') {
    value = argument + length + 1;
  } else if (i + 1 < argc) {
    value = argv[++i];
  }
  // Reached with an empty value by "--log=" and by "--log" as the last argument.
  if (value.empty() && error.empty()) error = std::string(name) + " needs a file name";
  return true;
}

}  // namespace

CommandOptions parseCommandOptions(int argc, const char* const* argv) {
  CommandOptions options;
  for (int i = 1; i < argc && options.error.empty(); ++i) {
    const std::string argument = argv[i];
    if (argument == "--help") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (!takeValue("--answers", argc, argv, i, options.answers, options.error) &&
               !takeValue("--record", argc, argv, i, options.record, options.error) &&
               !takeValue("--log", argc, argv, i, options.log, options.error)) {
      options.error = "unknown argument '" + argument + "'";
    }
  }
  if (options.error.empty() && !options.answers.empty() && !options.record.empty()) {
    options.error = "--answers and --record cannot be given together";
  }
  return options;
}

}  // namespace qrz
