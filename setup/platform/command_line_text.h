// A program and its arguments as one Windows command line, which the
// started program's run-time library splits again into the same arguments.
#pragma once

#include <string>
#include <vector>

namespace qrz::platform {

// Each text as it is where nothing in it would split or join arguments
// (so "c:\qrz\setup2.exe c:\qrz /u c:\qrz\usr" stays as it reads); a text
// that is empty or holds a blank, a tab or a quote goes in quotes, with its
// quotes and the backslashes before them escaped. The program's name is
// only quoted, never escaped, as its own splitting does not unescape it.
std::string commandLineOf(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace qrz::platform
