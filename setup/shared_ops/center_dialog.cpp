// Placing a dialog on the screen as it opens.
#include "dialog/placement.h"
#include "dialog/win_calls.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

void centerDialog(HWND window) {
  RECT outer;
  if (GetWindowRect(window, &outer) == 0) return;
  const Position at = centeredPosition(static_cast<int>(outer.right - outer.left),
                                       static_cast<int>(outer.bottom - outer.top), GetSystemMetrics(SM_CXSCREEN),
                                       GetSystemMetrics(SM_CYSCREEN));
  SetWindowPos(window, HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace qrz
