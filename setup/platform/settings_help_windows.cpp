// Drives, the registry and the Windows directory are the system's own.
#include "platform/settings_help.h"

namespace qrz::platform {

const char* settingsHelp() noexcept {
  return "  QRZ_DISK_FREE         L=kilobytes or L=none entries separated by \",\": the free space a\n"
         "                        drive reports, or a query that fails (default: each drive is asked)\n";
}

}  // namespace qrz::platform
