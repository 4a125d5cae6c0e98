// A file written whole on a host path: made afresh under a name of its own
// and then put in place of the file it replaces. The C library cannot say
// either on every system (msvcrt ignores fopen's "x"; its rename refuses a
// target that exists), so the layer does.
#pragma once

#include <cstdio>
#include <string>

namespace qrz::platform {

// Opens a new file for writing in binary mode; nullptr when anything is
// there under that name already (a link included) or it cannot be made.
std::FILE* createFreshFile(const std::string& hostPath) noexcept;

// Gives the file `from` the name `to`, replacing a file there; false when
// it cannot (`from` then keeps its name).
bool replaceFile(const std::string& from, const std::string& to) noexcept;

}  // namespace qrz::platform
