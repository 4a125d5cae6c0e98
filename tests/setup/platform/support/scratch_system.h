// What the scratch space needs of the system: scratch_system.cpp on
// Linux, scratch_system_windows.cpp on Windows.
#pragma once

#include <optional>
#include <string>

namespace qrz::platform::testing {

// A fresh folder below `base` (on Windows, below the temporary folder
// when `base` is the Linux one); throws when none can be made.
std::string makeTemporaryFolder(const std::string& base);

// Sets the environment variable, or removes it with none.
void setEnvironment(const char* name, const std::optional<std::string>& value);

}  // namespace qrz::platform::testing
