// CopyFileA: the system's copy, to a target that stays on its drive.
#include <windows.h>

#include "platform/drive_paths.h"
#include "platform/file_services.h"
#include "platform/guarded.h"

namespace qrz::platform {

bool CopyFileA(const std::string& existingFile, const std::string& newFile, bool failIfExists) noexcept {
  return guarded(false, [&]() -> bool {
    const std::optional<std::string> target = writableHostPathOf(newFile);
    return target && ::CopyFileA(existingFile.c_str(), target->c_str(), failIfExists ? TRUE : FALSE) != 0;
  });
}

}  // namespace qrz::platform
