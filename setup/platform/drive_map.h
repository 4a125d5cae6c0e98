// The drive letters of the system and the host folders they stand for.
//
// One setting, QRZ_DRIVES, maps letters to folders:
//
//   QRZ_DRIVES=C=/srv/qrz/c,A=/media/floppy:removable,N=/mnt/kit:remote
//
// Entries are separated by ",". Each is a letter, "=", an absolute host
// folder and optionally ":" and a drive type (fixed, remote, removable,
// cdrom, ramdisk). Without a type the host file system of the folder decides
// (see drive_type.h). Without the setting, C: is the host's root "/".
//
// On Windows the drive letters are the system's: only driveSettingError
// is there, and it has nothing to report.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qrz::platform {

// Drive types a mapping can name; the numbers are the Windows answers.
enum class DriveType : unsigned {
  kUnknown = 0,
  kNoRootDir = 1,
  kRemovable = 2,
  kFixed = 3,
  kRemote = 4,
  kCdrom = 5,
  kRamdisk = 6,
};

struct DriveMapping {
  char letter = 'C';                   // upper case
  std::string folder;                  // absolute, no trailing "/" (but "/")
  std::optional<DriveType> type;       // as given in the setting, if at all
};

struct DriveMap {
  std::vector<DriveMapping> drives;
  std::string error;  // empty when the setting was read without fault
};

// Reads a setting text in the QRZ_DRIVES form. On a fault the map is empty
// and `error` says what is wrong with which entry.
DriveMap parseDriveSetting(const std::string& text) noexcept;

// The map of the current QRZ_DRIVES setting (the default without it).
DriveMap currentDriveMap() noexcept;

// The mapping of a drive letter (either case), if the letter is mapped.
std::optional<DriveMapping> findDrive(char letter) noexcept;

// Empty when QRZ_DRIVES is usable, else a message for standard error. The
// program checks this before its first window and ends with exit code 2.
std::string driveSettingError() noexcept;

}  // namespace qrz::platform
