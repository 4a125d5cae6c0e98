#include "platform/command_line_text.h"

namespace qrz::platform {
namespace {

bool needsQuotes(const std::string& text) { return text.empty() || text.find_first_of(" \t\"") != std::string::npos; }

// Backslashes count as themselves except in a run before a quote, where
// each pair stands for one; so a run before a quote (or the closing quote)
// is doubled.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (const char c : text) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  return out + "\"";
}

}  // namespace

std::string commandLineOf(const std::string& program, const std::vector<std::string>& arguments) {
  std::string line = program.find_first_of(" \t") != std::string::npos ? "\"" + program + "\"" : program;
  for (const std::string& argument : arguments) line += " " + (needsQuotes(argument) ? quoted(argument) : argument);
  return line;
}

}  // namespace qrz::platform
