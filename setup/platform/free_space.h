// The free space a drive reports, on either system, where the setting
// QRZ_DISK_FREE fixes it: "L=kilobytes" or "L=none" entries separated by
// ",", so that the disk-space check can be tried at its edges without
// filling a file system. The layer's own.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/file_services.h"

namespace qrz::platform {

// What the setting gives for a drive: a query that fails, or a free space.
struct FixedFree {
  bool fails = false;
  std::uint64_t kilobytes = 0;
};

// The setting's entry for the drive letter (upper case), if it has one
// that reads as either form.
std::optional<FixedFree> fixedFree(char letter);

// The fixed Kb as clusters of 1 Kb, or of 64 Kb once the count would not
// fit 32 bits (then the Kb are rounded down to a multiple of 64).
DiskFree fixedDiskFree(std::uint64_t kilobytes);

// A count of clusters held at the largest count that 32 bits hold.
std::uint32_t heldTo32Bits(std::uint64_t count);

}  // namespace qrz::platform
