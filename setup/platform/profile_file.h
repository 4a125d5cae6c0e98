// Loading a profile file by its drive path.
#pragma once

#include <optional>
#include <string>

namespace qrz::platform {

// The file's bytes; empty when it cannot be read, since a missing profile
// file reads as an empty one.
std::string profileBytes(const char* fileName);

}  // namespace qrz::platform
