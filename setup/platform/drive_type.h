// GetDriveTypeA: the type of a drive, by its root "X:\". On Windows the
// system's answer; on Linux the following.
//
// A type named in QRZ_DRIVES stands. Otherwise the host file system of the
// drive's folder decides: NFS, SMB/CIFS and FUSE file systems of network
// kinds are remote, ISO 9660 and UDF are cdrom, tmpfs and ramfs are
// ramdisk, every other file system is fixed. Nothing on the host tells a
// removable medium apart, so removable comes only from the setting.
#pragma once

#include <string>

#include "platform/drive_map.h"

namespace qrz::platform {

// The Windows answer as a number (DriveType's values): 1 (no root) for a
// text that is not "X:\", a letter that is not mapped or a folder that does
// not exist (unless the setting names its type); 0 (unknown) when the host
// cannot say.
unsigned GetDriveTypeA(const std::string& rootPath) noexcept;

// The type a host folder's file system stands for (no setting involved).
DriveType driveTypeOfFolder(const std::string& hostFolder) noexcept;

}  // namespace qrz::platform
