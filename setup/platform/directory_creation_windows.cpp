// Directory creation through the run-time library, and the existence test.
#include <direct.h>

#include <cerrno>

#include "platform/drive_paths.h"
#include "platform/file_services.h"
#include "platform/guarded.h"
#include "platform/host_file.h"

namespace qrz::platform {

int makeDirectory(const std::string& path) noexcept {
  return guarded(ENOMEM, [&]() -> int {
    // A folder reached through a link that leads off the drive is out of
    // bounds, as a folder without access is.
    const std::optional<std::string> host = writableHostPathOf(path);
    if (!host) return EACCES;
    return ::_mkdir(host->c_str()) == 0 ? 0 : errno;
  });
}

bool fileExists(const std::string& path) noexcept {
  return guarded(false, [&]() -> bool { return regularFileOpens(path); });
}

}  // namespace qrz::platform
