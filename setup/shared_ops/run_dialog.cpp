// Running a dialog modally on the dialog model, whose host runs the loop.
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
  ModalScope modal(dialog.get());
  initDialog(dialog.get());
  // A dialog its initialisation ended was never on show.
  if (dialog->dialog->ended) return dialog->dialog->result;
  dialogHost().runModal(dialog.get());
  dialogHost().dialogEnded(dialog->dialog->templateId, dialog->dialog->result);
  return dialog->dialog->result;
}

}  // namespace qrz
