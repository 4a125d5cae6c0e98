// The read-only filter of an edit control: it takes the keys and mouse
// buttons away from the control and passes everything else on, so the
// control still shows and scrolls its text.
#include "dialog/win_calls.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

void installEditFilter(HWND dialog, int controlId) {
  HWND control = GetDlgItem(dialog, controlId);
  if (control == nullptr) return;
  SetupSession& s = session();
  s.savedEditProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(control, GWLP_WNDPROC, reinterpret_cast<std::intptr_t>(s.editFilterProc)));
}

LRESULT CALLBACK editFilter(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool key = message == WM_KEYDOWN || message == WM_KEYUP;
  const bool mouseButton = message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK;
  if (key || mouseButton) return 1;
  return CallWindowProc(session().savedEditProc, window, message, wParam, lParam);
}

}  // namespace qrz
