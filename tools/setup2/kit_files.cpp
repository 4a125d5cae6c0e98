/*
 * Builds the file names of a kit from its disk count, numbering the disks from 1.
 */
#include "kit_files.h"

#include "kit_sums.h"

namespace qrz::setup2 {

std::string diskFileName(int disk) { return "disk" + std::to_string(disk) + ".qrz"; }

std::vector<std::string> kitFileNames(int diskCount, bool withSums) {
  std::vector<std::string> names;
  // A count of zero or less adds no disk, only the fixed names.
  for (int disk = 1; disk <= diskCount; ++disk) names.push_back(diskFileName(disk));
  names.insert(names.end(), std::begin(kKitPrograms), std::end(kKitPrograms));
  names.insert(names.end(), {"install.ins", "setup.hlp"});
  if (withSums) names.emplace_back(kKitSumsFile);
  return names;
}

}  // namespace qrz::setup2
