// GetDriveTypeA: the system's answer.
#include <windows.h>

#include "platform/drive_type.h"

namespace qrz::platform {

unsigned GetDriveTypeA(const std::string& rootPath) noexcept { return ::GetDriveTypeA(rootPath.c_str()); }

}  // namespace qrz::platform
