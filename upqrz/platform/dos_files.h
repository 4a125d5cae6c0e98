// The DOS file services the unpacker uses, on the host's file system.
//
// Paths are given as the unpacker holds them: "\" and "/" both separate
// components. A name is looked up as a case-insensitive file system finds
// it: a component that exists with exactly the given spelling is taken as
// it is; otherwise one that differs only in letter case is taken; a
// component that does not exist keeps the given spelling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qrz::dos {

using FileHandle = int;
inline constexpr FileHandle kNoHandle = -1;

// The host path for a path in the unpacker's form.
std::string hostPath(const std::string& path);

// A folder cannot be opened: kNoHandle, as DOS answers. Files are written
// only into an OutputFolder (dos_folder.h).
FileHandle openForReading(const std::string& path);

// Whole transfers: retried over partial transfers and interruptions. Return
// the count moved (short only at end of file or when the device is full),
// or -1 on an error.
long readFile(FileHandle handle, void* buffer, std::size_t count);
long writeFile(FileHandle handle, const void* buffer, std::size_t count);

bool seekTo(FileHandle handle, std::uint32_t offset);
bool closeFile(FileHandle handle);

// Sets the modification (and access) time of the open file from a DOS date
// and time word, read as local time.
bool setFileDateTime(FileHandle handle, std::uint16_t date, std::uint16_t time);

}  // namespace qrz::dos
