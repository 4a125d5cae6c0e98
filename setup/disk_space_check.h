// The room a Complete installation of the home part needs on the home
// drive, against the room the drive has.
#pragma once

#include <cstdint>

#include "dialog/win_types.h"

namespace qrz {

// The sizes of the selected font sets in Kb; the misc set is not counted.
std::uint64_t selectedFontsSizeKb();

// 1 when the components and font sets, with a margin of ten per cent, fit
// the free space of the home drive, or when the person chose Ignore in the
// box that says they do not. Abort and Retry post commands 3 and 404 to
// `dialog` and give 0.
int checkDiskSpace(HWND dialog);

}  // namespace qrz
