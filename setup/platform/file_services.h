// File services of the system on drive paths, with the answers the Windows
// and run-time functions give: file copy, find-first, directory creation,
// existence test, free space of a drive, the Windows directory and the
// current drive.
//
// Every path here is a drive path (see drive_paths.h). On Windows each
// passes through to the system (CopyFileA, _findfirst, _mkdir,
// GetDiskFreeSpaceExA, GetWindowsDirectoryA, _chdrive), with the layer's
// own rules kept: writes stay on their drive, only a disk file exists, and
// QRZ_DISK_FREE. On Linux the Windows read-only attribute is a file without
// any write permission bit: such a file is not replaced or written, even by
// the superuser, as on Windows.
#pragma once

#include <cstdint>
#include <string>

namespace qrz::platform {

// CopyFileA: copies `existingFile` to `newFile`, with its permissions and
// modification time. An existing target is replaced unless `failIfExists`
// (then the copy fails); a read-only or directory target, a source that is
// not a regular file, and a copy of a file onto itself fail. The target is
// written under a temporary name and renamed into place, so a failed copy
// leaves an existing target as it was. A target reached through a symbolic
// link that leads out of its drive is refused.
bool CopyFileA(const std::string& existingFile, const std::string& newFile, bool failIfExists) noexcept;

// Attribute bits of a found entry, as the run-time library reports them.
inline constexpr unsigned kAttributeReadOnly = 0x01;
inline constexpr unsigned kAttributeDirectory = 0x10;
inline constexpr unsigned kAttributeArchive = 0x20;

struct FoundEntry {
  bool found = false;
  unsigned attributes = 0;  // kAttribute* bits
  std::string name;         // the entry's name as the host spells it
};

// Find-first lookup of a path. "*" and "?" in the last component match
// like Windows patterns (letters without regard to case); the first match
// in byte order is reported.
FoundEntry findFirst(const std::string& path) noexcept;

// Directory creation with the run-time error code: 0 when the directory was
// created, else EEXIST, ENOENT (missing parent or drive), EACCES (access
// denied, also a read-only file system or a path that a symbolic link
// leads out of the drive) or EINVAL (a name that Windows does not allow:
// one of < > : " | ? * or a control character).
int makeDirectory(const std::string& path) noexcept;

// OpenFile's existence test: true when the path names a regular file that
// can be opened for reading (a folder, a FIFO or a device counts as
// missing, and is never waited on).
bool fileExists(const std::string& path) noexcept;

// Free space of a drive in the run-time library's terms; the drive number
// is 1 for A:, 2 for B:, ..., 0 for the current drive.
struct DiskFree {
  std::uint32_t totalClusters = 0;
  std::uint32_t availableClusters = 0;
  std::uint32_t sectorsPerCluster = 0;
  std::uint32_t bytesPerSector = 0;
};

// 0 on success, else a run-time error code (EINVAL for a drive that is not
// mapped, or the host's code). Cluster counts that exceed 32 bits are held
// at the largest count. A drive named in QRZ_DISK_FREE reports the free
// space given there (EIO for "none") instead of its folder's.
int getDiskFree(unsigned driveNumber, DiskFree& free) noexcept;

// The free space as the disk-space check counts it: clusters times sectors
// per cluster times bytes per sector, in Kb of 1024 bytes, the remainder
// dropped; computed in 64 bits so a large drive does not wrap.
std::uint64_t freeKilobytes(const DiskFree& free) noexcept;

// GetWindowsDirectoryA: on Linux the setting QRZ_WINDIR (default
// "C:\WINDOWS").
// Returns the length copied (without its NUL) when it fits, else the
// capacity needed with the NUL, leaving the buffer untouched; 0 when the
// setting is not a full drive path (letter, ":", "\").
std::uint32_t GetWindowsDirectoryA(char* buffer, std::uint32_t capacity) noexcept;

// The run-time drive change: drive 1 is A:. The process's working folder
// becomes the drive's folder. 0 on success, -1 when the drive is not mapped
// or its folder cannot be entered.
int changeDrive(int driveNumber) noexcept;

// The current drive (1 for A:), from the working folder; 0 when the working
// folder lies in no mapped drive.
int currentDrive() noexcept;

}  // namespace qrz::platform
