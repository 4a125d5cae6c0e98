// Running a dialog modally on USER32: DialogBoxParamA on the program's own
// template (setup.rc, compiled in by the resource compiler), owned by the
// main window, with a thunk in front of the dialog's procedure that knows
// the template and tells the host what happens.
#include "dialog/dialog_host.h"
#include "dialog/win_calls.h"
#include "host/user32_dialogs.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

namespace {

struct DialogFrame {
  int templateId = 0;
  DLGPROC procedure = nullptr;
  bool started = false;  // shown, and so told to the host
};

DialogFrame* frameOf(HWND dialog) { return reinterpret_cast<DialogFrame*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

// The program's window has never been shown, so USER32 has nothing of the
// program to activate and leaves a dialog as it shows it inactive (under
// Wine too): the dialog is made the foreground window, with its focus, as
// Windows shows the first dialog of a program started by a person.
void activate(HWND dialog) {
  SetForegroundWindow(dialog);
  SetActiveWindow(dialog);
}

// Starts with the first showing of the dialog, which USER32 does once the
// initialisation is over and the queue is empty: what the host reads and
// does then is what a person sees.
void showing(HWND dialog, DialogFrame& frame) {
  if (frame.started) return;
  frame.started = true;
  activate(dialog);
  dialogHost().dialogStarted(dialog);
}

INT_PTR CALLBACK thunk(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* frame = reinterpret_cast<DialogFrame*>(lParam);
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(frame));
    SetPropA(dialog, kTemplateProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(frame->templateId)));
    return frame->procedure(dialog, message, wParam, 0);
  }
  DialogFrame* frame = frameOf(dialog);
  if (frame == nullptr) return FALSE;  // what comes before WM_INITDIALOG (WM_SETFONT)
  switch (message) {
    case WM_APP:
      dialogHost().dialogStep(dialog);
      return TRUE;
    case WM_WINDOWPOSCHANGED:
      if ((reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW) != 0) showing(dialog, *frame);
      break;
    case WM_NCDESTROY:
      RemovePropA(dialog, kTemplateProperty);
      break;
    default:
      break;
  }
  return frame->procedure(dialog, message, wParam, lParam);
}

}  // namespace

INT_PTR runDialog(int templateId, DLGPROC procedure) {
  DialogFrame frame{templateId, procedure};
  const SetupSession& s = session();
  const INT_PTR result = DialogBoxParamA(s.instance, MAKEINTRESOURCEA(templateId), s.mainWindow, thunk,
                                         reinterpret_cast<LPARAM>(&frame));
  // -1: no such template, or no dialog could be made; a cancelled dialog.
  if (result == -1) return 0;
  if (frame.started) dialogHost().dialogEnded(templateId, result);
  return result;
}

}  // namespace qrz
