// The commands the font and confirmation dialogs share with every dialog
// of the wizard: Cancel after the exit confirmation, the abort command
// (posted by the disk-space check) and Help.
#pragma once

#include "dialog/win_types.h"

namespace qrz {

// Ends the dialog with `result`, the help window with it.
void closeDialog(HWND dialog, INT_PTR result);

// Cancel (ends with 0 once confirmed), abort (3: ends with 0 at once) or
// Help; false for any other command.
bool runSharedCommand(HWND dialog, unsigned command);

}  // namespace qrz
