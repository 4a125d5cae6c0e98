// The size of one disk of a kit, as qrzkit's --disk-size gives it: a
// number of bytes, or of Kb ("1440k") or Mb ("1.2m", "64m") of 1024 and
// 1024 * 1024 bytes, a fraction rounded down to whole bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qrz::kit {

// A .qrz archive reaches its streams through 32-bit offsets.
inline constexpr std::uint64_t kMaxDiskSize = std::uint64_t{1} << 32;

// None when the text is no such size, is 0 or is above 4 GiB.
std::optional<std::uint64_t> parseDiskSize(std::string_view text);

}  // namespace qrz::kit
