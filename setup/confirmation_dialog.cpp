// Stand-in for dialog 400 until it is built: OK goes on, Cancel asks.
#include "dialog/win_calls.h"
#include "dialogs.h"
#include "session/setup_session.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

INT_PTR ConfirmationDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  if (message == WM_INITDIALOG) {
    centerDialog(dialog);
    SetWindowText(dialog, session().windowTitle.get());
    session().helpContext = 400;
    return 1;
  }
  if (message != WM_COMMAND) return 0;
  switch (LOWORD(wParam)) {
    case IDOK: EndDialog(dialog, 1); return 1;
    case IDCANCEL:
      if (confirmExit(dialog) == 1) EndDialog(dialog, 0);
      return 1;
    default: return 0;
  }
}

}  // namespace qrz
