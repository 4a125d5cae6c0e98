// This process's environment, as programs it starts inherit it. The
// layer's own.
#pragma once

#include <string>
#include <vector>

namespace qrz::platform {

// Every variable as "NAME=VALUE".
std::vector<std::string> processEnvironment();

// Removes the variable, so that programs started later do not see it.
void removeFromEnvironment(const char* name);

}  // namespace qrz::platform
