// Free space of a drive from statvfs of the drive's folder.
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/drive_map.h"
#include "platform/file_services.h"
#include "platform/guarded.h"

namespace qrz::platform {
namespace {

constexpr std::uint32_t kSectorBytes = 512;

std::uint32_t heldTo32Bits(std::uint64_t count) {
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(count, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace

int getDiskFree(unsigned driveNumber, DiskFree& free) noexcept {
  return guarded(ENOMEM, [&]() -> int {
    if (driveNumber == 0) driveNumber = static_cast<unsigned>(currentDrive());
    if (driveNumber < 1 || driveNumber > 26) return EINVAL;
    const std::optional<DriveMapping> drive = findDrive(static_cast<char>('A' + driveNumber - 1));
    if (!drive) return EINVAL;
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

std::uint64_t freeKilobytes(const DiskFree& free) noexcept {
  return std::uint64_t{free.availableClusters} * free.sectorsPerCluster * free.bytesPerSector / 1024;
}

}  // namespace qrz::platform
