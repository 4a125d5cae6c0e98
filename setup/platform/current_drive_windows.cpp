// The current drive through the run-time library.
#include <direct.h>

#include "platform/file_services.h"

namespace qrz::platform {

int changeDrive(int driveNumber) noexcept { return ::_chdrive(driveNumber) == 0 ? 0 : -1; }

int currentDrive() noexcept { return ::_getdrive(); }

}  // namespace qrz::platform
