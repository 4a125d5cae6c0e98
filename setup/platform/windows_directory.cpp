// GetWindowsDirectoryA from the setting QRZ_WINDIR.
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/file_services.h"
#include "platform/guarded.h"
#include "platform/settings.h"
#include "platform/system_text.h"

namespace qrz::platform {

std::uint32_t GetWindowsDirectoryA(char* buffer, std::uint32_t capacity) noexcept {
  return guarded(std::uint32_t{0}, [&]() -> std::uint32_t {
    const std::string directory = settingOr("QRZ_WINDIR", "C:\\WINDOWS");
    // Callers take the first three characters as the drive's root.
    if (!startsWithDriveRoot(directory)) return 0;
    if (directory.size() >= capacity) return static_cast<std::uint32_t>(directory.size() + 1);
    std::memcpy(buffer, directory.c_str(), directory.size() + 1);
    return static_cast<std::uint32_t>(directory.size());
  });
}

}  // namespace qrz::platform
