/*
 * Reads a drive's free space from a setting and turns it into the cluster figures a disk query
 * would give, and back into kilobytes. The setting is read again on each lookup, and the first
 * entry that fits the drive wins.
 */
#include "platform/free_space.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>

#include "platform/settings.h"

namespace qrz::platform {
namespace {

constexpr std::uint32_t kSectorBytes = 512;

}  // namespace

std::uint32_t heldTo32Bits(std::uint64_t count) {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(count, std::numeric_limits<std::uint32_t>::max()));
}

// Other drives, and entries that do not read as one of the two forms, are
// queried for real.
std::optional<FixedFree> fixedFree(char letter) {
  std::istringstream entries(settingOr("QRZ_DISK_FREE", ""));
  for (std::string entry; std::getline(entries, entry, ',');) {
    if (entry.size() < 3 || entry[1] != '=' || std::toupper(static_cast<unsigned char>(entry[0])) != letter) continue;
    const std::string value = entry.substr(2);
    if (value == "none") return FixedFree{true, 0};
    // Nineteen digits stay below 2^64, so strtoull cannot overflow.
    if (value.find_first_not_of("0123456789") != std::string::npos || value.size() > 19) continue;
    return FixedFree{false, std::strtoull(value.c_str(), nullptr, 10)};
  }
  return std::nullopt;
}

DiskFree fixedDiskFree(std::uint64_t kilobytes) {
  const bool large = kilobytes > std::numeric_limits<std::uint32_t>::max();
  DiskFree free;
  free.bytesPerSector = kSectorBytes;
  // 2 sectors of 512 bytes make 1 Kb, 128 make 64 Kb: 4294967296 Kb becomes 67108864 clusters.
  free.sectorsPerCluster = large ? 128 : 2;
  free.availableClusters = heldTo32Bits(large ? kilobytes / 64 : kilobytes);
  free.totalClusters = free.availableClusters;
  return free;
}

std::uint64_t freeKilobytes(const DiskFree& free) noexcept {
  // Widened before multiplying, since 4294967295 clusters times 128 sectors would overflow 32
  // bits.
  return std::uint64_t{free.availableClusters} * free.sectorsPerCluster * free.bytesPerSector / 1024;
}

}  // namespace qrz::platform
