/*
 * Splits a byte total into percent steps and moves a percentage along them.
 */
#include "progress_table.h"

namespace qrz {

void buildProgressTable(ProgressTable& table, std::uint32_t total) {
  const std::uint32_t step = total / 100;
  table.threshold[0] = 0;
  for (int k = 1; k < 100; ++k) table.threshold[k] = table.threshold[k - 1] + step;
  // The last step absorbs the rounding: for 250, t[99] is 198 and t[100] is 250.
  table.threshold[100] = total;
}

bool advancePercent(const ProgressTable& table, std::uint32_t count, std::uint16_t& percent) {
  const std::uint16_t before = percent;
  while (percent < 100 && table.threshold[percent + 1] <= count) ++percent;
  return percent != before;
}

}  // namespace qrz
