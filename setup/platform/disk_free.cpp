// Free space of a drive from statvfs of the drive's folder, or as the
// setting QRZ_DISK_FREE fixes it.
#include <sys/statvfs.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "platform/drive_map.h"
#include "platform/file_services.h"
#include "platform/guarded.h"
#include "platform/settings.h"

namespace qrz::platform {
namespace {

constexpr std::uint32_t kSectorBytes = 512;

std::uint32_t heldTo32Bits(std::uint64_t count) {
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(count, std::numeric_limits<std::uint32_t>::max()));
}

// QRZ_DISK_FREE=C=110,D=none: the free Kb of a drive, or "none" for a
// query that fails, so the disk-space check can be tried at its edges
// without filling a file system. Other drives, and entries that do not
// read as one of the two, are queried for real.
struct FixedFree {
  bool fails = false;
  std::uint64_t kilobytes = 0;
};

std::optional<FixedFree> fixedFree(char letter) {
  std::istringstream entries(settingOr("QRZ_DISK_FREE", ""));
  for (std::string entry; std::getline(entries, entry, ',');) {
    if (entry.size() < 3 || entry[1] != '=' || std::toupper(static_cast<unsigned char>(entry[0])) != letter) continue;
    const std::string value = entry.substr(2);
    if (value == "none") return FixedFree{true, 0};
    if (value.find_first_not_of("0123456789") != std::string::npos || value.size() > 19) continue;
    return FixedFree{false, std::strtoull(value.c_str(), nullptr, 10)};
  }
  return std::nullopt;
}

// The fixed Kb as clusters of 1 Kb, or of 64 Kb once the count would not
// fit 32 bits (then the Kb are rounded down to a multiple of 64).
DiskFree fixedDiskFree(std::uint64_t kilobytes) {
  const bool large = kilobytes > std::numeric_limits<std::uint32_t>::max();
  const std::uint32_t sectorsPerCluster = large ? 128 : 2;
  DiskFree free;
  free.bytesPerSector = kSectorBytes;
  free.sectorsPerCluster = sectorsPerCluster;
  free.availableClusters = heldTo32Bits(large ? kilobytes / 64 : kilobytes);
  free.totalClusters = free.availableClusters;
  return free;
}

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

std::uint64_t freeKilobytes(const DiskFree& free) noexcept {
  return std::uint64_t{free.availableClusters} * free.sectorsPerCluster * free.bytesPerSector / 1024;
}

}  // namespace qrz::platform
