// GetPrivateProfileStringA and GetPrivateProfileIntA: the system's.
#include <windows.h>

#include "platform/profile_functions.h"

namespace qrz::platform {

std::uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                                       std::uint32_t size, const char* fileName) noexcept {
  return ::GetPrivateProfileStringA(section, key, defaultValue, buffer, size, fileName);
}

std::uint32_t GetPrivateProfileIntA(const char* section, const char* key, int defaultValue,
                                    const char* fileName) noexcept {
  return ::GetPrivateProfileIntA(section, key, defaultValue, fileName);
}

}  // namespace qrz::platform
