// The registry through ADVAPI32, below HKEY_CURRENT_USER and HKEY_USERS.
// Keys are opened for reading only, as the stand-in grants.
#include <windows.h>

#include "platform/registry.h"

namespace qrz::platform {
namespace {

constexpr std::uint32_t kReadingRights = kRegRead;

// The layer's roots are the low 32 bits of the system's, which Windows
// sign-extends; any other value is a key this layer opened.
HKEY systemKey(RegKey key) {
  if (key == kRegCurrentUser) return HKEY_CURRENT_USER;
  if (key == kRegUsers) return HKEY_USERS;
  return reinterpret_cast<HKEY>(key);
}

bool isRoot(RegKey key) { return key == kRegCurrentUser || key == kRegUsers; }

}  // namespace

long RegOpenKeyExA(RegKey key, const char* subKey, std::uint32_t options, std::uint32_t desired,
                   RegKey* result) noexcept {
  if (result == nullptr) return kRegInvalidParameter;
  if ((desired & ~kReadingRights) != 0) return kRegAccessDenied;
  HKEY opened = nullptr;
  const LONG status = ::RegOpenKeyExA(systemKey(key), subKey, options, desired, &opened);
  if (status == ERROR_SUCCESS) *result = reinterpret_cast<RegKey>(opened);
  return status;
}

long RegQueryValueExA(RegKey key, const char* valueName, std::uint32_t* reserved, std::uint32_t* type,
                      unsigned char* data, std::uint32_t* dataSize) noexcept {
  if (reserved != nullptr) return kRegInvalidParameter;
  DWORD systemType = 0;
  DWORD size = dataSize != nullptr ? *dataSize : 0;
  const LONG status = ::RegQueryValueExA(systemKey(key), valueName, nullptr, type != nullptr ? &systemType : nullptr,
                                         data, dataSize != nullptr ? &size : nullptr);
  if (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
    if (type != nullptr) *type = systemType;
    if (dataSize != nullptr) *dataSize = size;
  }
  return status;
}

long RegCloseKey(RegKey key) noexcept {
  if (isRoot(key)) return kRegSuccess;
  return ::RegCloseKey(systemKey(key));
}

}  // namespace qrz::platform
