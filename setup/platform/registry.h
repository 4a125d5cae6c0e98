// The registry, read-only, with the Windows results of opening keys,
// querying values and closing keys. The build chooses the system's: on
// Windows the functions pass through to ADVAPI32; on Linux a stand-in reads
// export files.
//
// The stand-in: HKEY_CURRENT_USER comes from the export file
// $XDG_CONFIG_HOME/quorix/registry.reg (default ~/.config/quorix/registry.reg),
// HKEY_USERS from the machine-wide file named by QRZ_REGISTRY_MACHINE
// (default /etc/quorix/registry.reg); each file gives the keys below its
// own root. The file is read when its root is first used in an open, so a
// key handle sees the registry as it was when the handle was opened. Key
// paths and value names match without regard to case. A missing file is
// an empty registry; a file that cannot be parsed is an empty registry
// too, with one warning line on standard error.
//
// The names are the layer's own, so that they never meet the macros of
// <windows.h> (HKEY_CURRENT_USER, ERROR_SUCCESS, KEY_READ, ...); the
// numbers are the Windows ones.
#pragma once

#include <cstdint>

namespace qrz::platform {

// An open key or a root; wide enough for a handle of the real registry.
using RegKey = std::uintptr_t;
inline constexpr RegKey kRegCurrentUser = 0x80000001;  // HKEY_CURRENT_USER
inline constexpr RegKey kRegUsers = 0x80000003;        // HKEY_USERS

// Access rights; only reading ones are granted.
inline constexpr std::uint32_t kRegQueryValue = 0x0001;        // KEY_QUERY_VALUE
inline constexpr std::uint32_t kRegEnumerateSubKeys = 0x0008;  // KEY_ENUMERATE_SUB_KEYS
inline constexpr std::uint32_t kRegRead = 0x20019;             // KEY_READ
inline constexpr std::uint32_t kRegSetValue = 0x0002;          // KEY_SET_VALUE

// Results, as the ERROR_ codes of Windows.
inline constexpr long kRegSuccess = 0;
inline constexpr long kRegFileNotFound = 2;
inline constexpr long kRegAccessDenied = 5;
inline constexpr long kRegInvalidHandle = 6;
inline constexpr long kRegOutOfMemory = 14;
inline constexpr long kRegInvalidParameter = 87;
inline constexpr long kRegMoreData = 234;

// Value types, as the REG_ types of Windows.
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;
inline constexpr std::uint32_t kRegMultiSz = 7;

// Opens `subKey` (null or empty: the key itself) below an open key or a
// root. kRegFileNotFound when there is no such key, kRegAccessDenied for a
// right beyond reading.
long RegOpenKeyExA(RegKey key, const char* subKey, std::uint32_t options, std::uint32_t desired,
                   RegKey* result) noexcept;

// Queries a value (null or empty name: the key's unnamed value). Reports
// the type when `type` is given. With `data`, copies the value if it fits
// in *dataSize bytes (a REG_SZ with its NUL), else kRegMoreData and the
// buffer is left alone; *dataSize receives the value's size either way.
long RegQueryValueExA(RegKey key, const char* valueName, std::uint32_t* reserved, std::uint32_t* type,
                      unsigned char* data, std::uint32_t* dataSize) noexcept;

// Closes an opened key; closing a root succeeds and does nothing.
long RegCloseKey(RegKey key) noexcept;

}  // namespace qrz::platform
