/*
 * Handles the shared commands; a true result tells the calling procedure that the command is dealt
 * with, even when the user declines to exit.
 */
#include "dialog_commands.h"

#include "dialog/win_calls.h"
#include "setupdlg.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

void closeDialog(HWND dialog, INT_PTR result) {
  // Help closes while the dialog is not yet marked as ended.
  closeHelp(dialog);
  EndDialog(dialog, result);
}

bool runSharedCommand(HWND dialog, unsigned command) {
  switch (command) {
    case IDC_CANCEL:
      if (confirmExit(dialog) == 1) closeDialog(dialog, 0);
      return true;
    case IDC_ABORT:
      closeDialog(dialog, 0);
      return true;
    case IDC_HELPBUTTON:
      showHelp(dialog);
      return true;
    default:
      return false;
  }
}

}  // namespace qrz
