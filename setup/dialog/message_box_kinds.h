// The kinds of message box as MessageBox's flags name them: which buttons
// a box has, left to right, and which of them is the default.
#pragma once

#include <vector>

#include "win_types.h"

namespace qrz {

// The button ids of a kind of box, left to right.
std::vector<int> messageBoxButtons(UINT type);

// The id of the button that Enter presses when the box opens.
int messageBoxDefaultButton(UINT type);

// The flags of a box with these buttons (in any order), this default button
// and this icon flag (MB_ICONQUESTION, ..., or 0); a set of buttons of no
// kind counts as MB_OK.
UINT messageBoxType(const std::vector<int>& buttons, int defaultButton, UINT icon);

}  // namespace qrz
