// The working folder of the profile probe as the profile functions are
// given it: the system's part of the probe.
#pragma once

#include <string>

// Makes the working folder reachable (and standard output byte for byte);
// false when it cannot be.
bool openProbeFolder();

// The working folder as a path prefix, with its separator at the end.
std::string probeFolderPath();
