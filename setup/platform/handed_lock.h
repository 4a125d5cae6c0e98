// How a lock of installation_lock.h travels from setup to the second stage:
// the started program inherits the lock's descriptor (on Windows its
// handle), and a setting in its environment names it. The layer's own;
// nothing above it sees either.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qrz::platform {

inline constexpr const char* kHandedLockSetting = "QRZ_INSTALLATION_LOCK";

// The descriptor the setting names, if it names one.
std::optional<int> handedLockDescriptor();
// Removes the setting, so that programs started later do not see it.
void forgetHandedLock();

// This process's environment, with the setting naming `descriptor` in
// place of any it held.
std::vector<std::string> environmentHandingOver(int descriptor);

}  // namespace qrz::platform
