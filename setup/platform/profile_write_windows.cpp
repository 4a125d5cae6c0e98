// WritePrivateProfileStringA: the system's, behind the layer's guards, to
// a file that stays on its drive.
#include <windows.h>

#include "platform/drive_paths.h"
#include "platform/guarded.h"
#include "platform/profile_functions.h"
#include "platform/profile_write_guard.h"

namespace qrz::platform {

bool WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName) noexcept {
  return guarded(false, [&]() -> bool {
    if (fileName == nullptr || !profileWriteAllowed(section, key, value)) return false;
    const std::optional<std::string> host = writableHostPathOf(fileName);
    return host && ::WritePrivateProfileStringA(section, key, value, host->c_str()) != 0;
  });
}

}  // namespace qrz::platform
