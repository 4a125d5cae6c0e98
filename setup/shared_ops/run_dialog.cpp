// Running a dialog modally, and placing it on the screen.
#include "dialog/dialog_host.h"
#include "dialog/dialog_manager.h"
#include "dialog/program_resources.h"
#include "dialog/win_calls.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

INT_PTR runDialog(int templateId, DLGPROC procedure) {
  const DialogTemplate* dialogTemplate = programResources().findDialog(templateId);
  if (dialogTemplate == nullptr) return 0;
  return runDialogTemplate(*dialogTemplate, procedure);
}

INT_PTR runDialogTemplate(const DialogTemplate& dialogTemplate, DLGPROC procedure) {
  auto dialog = createDialog(dialogTemplate, procedure, session().mainWindow);
  // Declared after the dialog, so it is destroyed first and the modal state ends while the dialog
  // still exists.
  ModalScope modal(dialog.get());
  initDialog(dialog.get());
  // The procedure can end the dialog while it is being initialised; the modal loop is then skipped
  // and the result it left is returned directly.
  if (!dialog->dialog->ended) dialogHost().runModal(dialog.get());
  return dialog->dialog->result;
}

void centerDialog(HWND window) {
  RECT outer;
  if (GetWindowRect(window, &outer) == 0) return;
  const Position at = centeredPosition(static_cast<int>(outer.right - outer.left),
                                       static_cast<int>(outer.bottom - outer.top), GetSystemMetrics(SM_CXSCREEN),
                                       GetSystemMetrics(SM_CYSCREEN));
  // SWP_NOSIZE makes the two zeros for width and height ignored, and SWP_NOACTIVATE leaves the
  // active window as it was.
  SetWindowPos(window, HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace qrz
