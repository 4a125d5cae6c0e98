// The names a kit's members may have: those upqrz can extract on every
// system the kit installs on, DOS included.
#pragma once

#include <string>
#include <string_view>

namespace qrz::kit {

// Empty when `name` is an 8.3 DOS name (a name of 1 to 8 characters and
// an optional extension of 1 to 3 after one dot, so at most 12), of the
// characters DOS takes in a name (letters, digits and ! # $ % & ' ( ) - @
// ^ _ ` { } ~), and not a device DOS would open instead of a file (CON,
// NUL, COM1, ... with any extension); else why not.
std::string memberNameFault(std::string_view name);

// The name as DOS compares names: letters in upper case.
std::string foldedName(std::string_view name);

}  // namespace qrz::kit
