// Free space of a drive: the space the caller may fill (GetDiskFreeSpaceExA,
// which heeds quotas) in clusters of the drive's geometry, or as the setting
// QRZ_DISK_FREE fixes it.
#include <windows.h>

#include <cerrno>
#include <direct.h>

#include "platform/file_services.h"
#include "platform/free_space.h"
#include "platform/guarded.h"

namespace qrz::platform {

int getDiskFree(unsigned driveNumber, DiskFree& free) noexcept {
  return guarded(ENOMEM, [&]() -> int {
    // Drive 0 stands for the current drive; _getdrive counts from 1 for A:, so 3 becomes 'A' + 2,
    // which is C:.
    if (driveNumber == 0) driveNumber = static_cast<unsigned>(::_getdrive());
    if (driveNumber < 1 || driveNumber > 26) return EINVAL;
    const char letter = static_cast<char>('A' + driveNumber - 1);
    if (const std::optional<FixedFree> fixed = fixedFree(letter)) {
      if (fixed->fails) return EIO;
      free = fixedDiskFree(fixed->kilobytes);
      return 0;
    }
    const char root[] = {letter, ':', '\\', '\0'};
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
    ULARGE_INTEGER available{}, total{};
    // The first call supplies only the cluster geometry; the byte counts come from the second, as
    // its figures respect the caller's quota.
    if (!::GetDiskFreeSpaceA(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters) ||
        !::GetDiskFreeSpaceExA(root, &available, &total, nullptr)) {
      return ::GetLastError() == ERROR_INVALID_DRIVE || ::GetLastError() == ERROR_PATH_NOT_FOUND ? EINVAL : EIO;
    }
    // Widened before multiplying, so the product cannot wrap at 32 bits; the zero test then
    // protects the divisions below.
    const std::uint64_t clusterBytes = std::uint64_t{sectorsPerCluster} * bytesPerSector;
    if (clusterBytes == 0) return EIO;
    free.sectorsPerCluster = sectorsPerCluster;
    free.bytesPerSector = bytesPerSector;
    // With 8 sectors of 512 bytes a cluster is 4096 bytes, so 40960 available bytes give 10
    // clusters; a partial cluster is dropped.
    free.availableClusters = heldTo32Bits(available.QuadPart / clusterBytes);
    free.totalClusters = heldTo32Bits(total.QuadPart / clusterBytes);
    return 0;
  });
}

}  // namespace qrz::platform
