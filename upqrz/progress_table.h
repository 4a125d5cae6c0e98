// Percent thresholds of a byte total: t[0] = 0, t[k] = k x (total / 100)
// for k = 1..99, t[100] = total. A count's percentage is the largest k with
// t[k] at most the count.
#pragma once

#include <cstdint>

namespace qrz {

struct ProgressTable {
  std::uint32_t threshold[101] = {};
};

void buildProgressTable(ProgressTable& table, std::uint32_t total);

// Raises `percent` while the next threshold is at most `count`; a
// percentage only ever grows. Returns true when it changed.
bool advancePercent(const ProgressTable& table, std::uint32_t count, std::uint16_t& percent);

}  // namespace qrz
