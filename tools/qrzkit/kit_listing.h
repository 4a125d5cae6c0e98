// qrzkit list: a table of a kit's parts (key, letter, part, the Kb
// install.ins gives and the Kb its files take, the number of files, the
// disks they lie on), and with --files every member with its disk, size
// and date.
#pragma once

#include <string>

#include "kit_reading.h"

namespace qrz::kit {

std::string partTable(const KitReading& kit);
std::string memberTable(const KitReading& kit);

}  // namespace qrz::kit
