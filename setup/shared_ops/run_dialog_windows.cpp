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

// A dialog that is activated while it is not the foreground window is told
// to draw itself inactive (WM_NCACTIVATE with FALSE), and USER32 does not
// tell it again when it becomes the foreground window a moment later. The
// procedures activate their dialogs in WM_INITDIALOG: centerDialog places
// the dialog without activating it (SWP_NOACTIVATE), and the SetFocus on a
// control that follows activates it, before the program is the foreground
// one. So the dialog is made the foreground window before its procedure
// initialises it, as Windows shows the dialog of a program a person
// started, active and with its focus.
void makeForeground(HWND dialog) { SetForegroundWindow(dialog); }

// Starts with the first showing of the dialog, which USER32 does once the
// initialisation is over and the queue is empty: what the host reads and
// does then is what a person sees.
void showing(HWND dialog, DialogFrame& frame) {
  if (frame.started) return;
  frame.started = true;
  dialogHost().dialogStarted(dialog);
}

INT_PTR CALLBACK thunk(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* frame = reinterpret_cast<DialogFrame*>(lParam);
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(frame));
    SetPropA(dialog, kTemplateProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(frame->templateId)));
    makeForeground(dialog);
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
