// Directory creation and the existence test on drive paths.
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

#include "platform/drive_paths.h"
#include "platform/file_names.h"
#include "platform/file_services.h"
#include "platform/guarded.h"
#include "platform/host_file.h"

namespace qrz::platform {
namespace {

// Characters Windows refuses in a file name; the host would accept them.
bool windowsAllowsName(std::string_view path) {
  for (std::size_t i = 2; i < path.size(); ++i) {
    if (isForbiddenInFileName(path[i])) return false;
  }
  return true;
}

// The host's reasons for a refusal that Windows reports as access denied.
int runTimeCode(int hostError) {
  switch (hostError) {
    case EACCES:
    case EPERM:
    case EROFS:
      return EACCES;
    case EEXIST:
    case ENOENT:
      return hostError;
    case ENOTDIR:
      return ENOENT;  // a file where a parent directory should be
    default:
      return EINVAL;
  }
}

}  // namespace

int makeDirectory(const std::string& path) noexcept {
  return guarded(ENOMEM, [&]() -> int {
    if (!windowsAllowsName(path)) return EINVAL;
    if (!hostPathOf(path)) return ENOENT;
    // A folder reached through a link that leads out of the drive is out of
    // bounds, as a folder without access is.
    const std::optional<std::string> host = writableHostPathOf(path);
    if (!host) return EACCES;
    if (::mkdir(host->c_str(), 0777) == 0) return 0;
    return runTimeCode(errno);
  });
}

bool fileExists(const std::string& path) noexcept {
  return guarded(false, [&]() -> bool {
    const std::optional<std::string> host = hostPathOf(path);
    return host && regularFileOpens(*host);
  });
}

}  // namespace qrz::platform
