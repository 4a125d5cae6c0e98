// A read-only stand-in for the Windows registry, with the Windows results
// of opening keys, querying values and closing keys.
//
// HKEY_CURRENT_USER comes from the export file
// $XDG_CONFIG_HOME/quorix/registry.reg (default ~/.config/quorix/registry.reg),
// HKEY_USERS from the machine-wide file named by QRZ_REGISTRY_MACHINE
// (default /etc/quorix/registry.reg); each file gives the keys below its
// own root. The file is read when its root is first used in an open, so a
// key handle sees the registry as it was when the handle was opened. Key
// paths and value names match without regard to case. A missing file is
// an empty registry; a file that cannot be parsed is an empty registry
// too, with one warning line on standard error.
#pragma once

#include <cstdint>

namespace qrz::platform {

using HKEY = std::uint32_t;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
inline constexpr HKEY HKEY_USERS = 0x80000003;

// Access rights; only reading ones are granted.
inline constexpr std::uint32_t KEY_QUERY_VALUE = 0x0001;
inline constexpr std::uint32_t KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr std::uint32_t KEY_READ = 0x20019;
inline constexpr std::uint32_t KEY_SET_VALUE = 0x0002;

inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_ACCESS_DENIED = 5;
inline constexpr long ERROR_INVALID_HANDLE = 6;
inline constexpr long ERROR_OUTOFMEMORY = 14;
inline constexpr long ERROR_INVALID_PARAMETER = 87;
inline constexpr long ERROR_MORE_DATA = 234;

// Opens `subKey` (null or empty: the key itself) below an open key or a
// root. ERROR_FILE_NOT_FOUND when there is no such key, ERROR_ACCESS_DENIED
// for a right beyond reading.
long RegOpenKeyExA(HKEY key, const char* subKey, std::uint32_t options, std::uint32_t desired,
                   HKEY* result) noexcept;

// Queries a value (null or empty name: the key's unnamed value). Reports
// the type when `type` is given. With `data`, copies the value if it fits
// in *dataSize bytes (a REG_SZ with its NUL), else ERROR_MORE_DATA and the
// buffer is left alone; *dataSize receives the value's size either way.
long RegQueryValueExA(HKEY key, const char* valueName, std::uint32_t* reserved, std::uint32_t* type,
                      unsigned char* data, std::uint32_t* dataSize) noexcept;

// Closes an opened key; closing a root succeeds and does nothing.
long RegCloseKey(HKEY key) noexcept;

}  // namespace qrz::platform
