// Settings of the platform layer: environment variables read at the moment
// they are needed, so a change of the environment takes effect at once.
#pragma once

#include <string>

namespace qrz::platform {

// The value of the environment variable, or `fallback` when it is not set.
// A variable that is set to the empty text counts as set.
std::string settingOr(const char* name, const std::string& fallback);

}  // namespace qrz::platform
