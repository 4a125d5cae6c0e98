// Translation between the system's drive paths ("C:\Kit\SETUP.EXE") and
// host paths ("/srv/qrz/c/kit/setup.exe"). On Windows a drive path is the
// host path, and only hostPathOf, writableHostPathOf and GetModuleFileNameA
// are there (the README says how a write is kept on its drive).
//
// A drive path goes to the host through its drive's folder. Each component
// is looked up as a case-insensitive file system finds it: the exact
// spelling if it exists, else an entry that differs only in ASCII letter
// case; a component that does not exist (and all after it) keeps the given
// spelling, so a new directory is made as the caller typed it. "\" and "/"
// both separate components; "." is dropped and ".." steps back, never above
// the drive's root, as Windows resolves them, so a drive path never leaves
// its drive's folder. "C:" and "C:name" count from the root: the layer keeps
// no current directory per drive.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qrz::platform {

// The host path of a drive path; none when the text has no drive letter
// or the drive is not mapped.
std::optional<std::string> hostPathOf(const std::string& drivePath) noexcept;

// The host path of a drive path for a write, a copy or a new directory:
// with its symbolic links resolved, and none when it then lies outside the
// folder of its drive (a link leads out of the drive) or would be reached
// through a link that leads nowhere yet. Reads may follow links anywhere.
std::optional<std::string> writableHostPathOf(const std::string& drivePath) noexcept;

// The drive path of a host path, through the mapped folder that is its
// longest prefix (both taken with symbolic links resolved); none when no
// mapped folder holds it, or when the name of a folder or file below the
// drive's folder holds a backslash (no drive path leads back to it).
std::optional<std::string> drivePathOf(const std::string& hostPath) noexcept;

// The letter of the drive whose mapped folder holds the host path (the
// longest such folder), whatever the names below it.
std::optional<char> driveLetterOf(const std::string& hostPath) noexcept;

// The program's own file name as a drive path, cut to `capacity` like
// GetModuleFileNameA: returns the length copied without the NUL; a name that
// does not fit is cut to capacity - 1 characters and the result is
// `capacity`. A program outside every mapped folder, or in a folder whose
// name holds a backslash, has no drive path: the buffer is left empty and
// the result is 0.
std::uint32_t GetModuleFileNameA(char* buffer, std::uint32_t capacity) noexcept;

}  // namespace qrz::platform
