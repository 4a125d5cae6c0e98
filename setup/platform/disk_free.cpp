// Free space of a drive from statvfs of the drive's folder, or as the
// setting QRZ_DISK_FREE fixes it.
#include <sys/statvfs.h>

#include <cerrno>
#include <cstdint>
#include <optional>

#include "platform/drive_map.h"
#include "platform/file_services.h"
#include "platform/free_space.h"
#include "platform/guarded.h"

namespace qrz::platform {
namespace {

constexpr std::uint32_t kSectorBytes = 512;

}  // namespace

int getDiskFree(unsigned driveNumber, DiskFree& free) noexcept {
  return guarded(ENOMEM, [&]() -> int {
    if (driveNumber == 0) driveNumber = static_cast<unsigned>(currentDrive());
    if (driveNumber < 1 || driveNumber > 26) return EINVAL;
    const std::optional<DriveMapping> drive = findDrive(static_cast<char>('A' + driveNumber - 1));
    if (!drive) return EINVAL;
    if (const std::optional<FixedFree> fixed = fixedFree(drive->letter)) {
      if (fixed->fails) return EIO;
      free = fixedDiskFree(fixed->kilobytes);
      return 0;
    }
    struct statvfs info {};
    if (::statvfs(drive->folder.c_str(), &info) != 0) return errno;
    // A cluster is the host's fragment; it is split into 512-byte sectors
    // when it can be, as a disk of that cluster size would report it.
    const std::uint64_t clusterBytes = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
    const bool sectored = clusterBytes % kSectorBytes == 0 && clusterBytes != 0;
    free.bytesPerSector = sectored ? kSectorBytes : heldTo32Bits(clusterBytes);
    free.sectorsPerCluster = sectored ? heldTo32Bits(clusterBytes / kSectorBytes) : 1;
    free.totalClusters = heldTo32Bits(info.f_blocks);
    free.availableClusters = heldTo32Bits(info.f_bavail);
    return 0;
  });
}

}  // namespace qrz::platform
