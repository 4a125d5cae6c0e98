// GetWindowsDirectoryA: the system's answer.
#include <windows.h>

#include "platform/file_services.h"

namespace qrz::platform {

std::uint32_t GetWindowsDirectoryA(char* buffer, std::uint32_t capacity) noexcept {
  return ::GetWindowsDirectoryA(buffer, capacity);
}

}  // namespace qrz::platform
