// The drive letters are the system's own: there is no setting to check.
#include "platform/drive_map.h"

namespace qrz::platform {

std::string driveSettingError() noexcept { return {}; }

}  // namespace qrz::platform
