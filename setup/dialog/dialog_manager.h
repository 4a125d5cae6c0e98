// The dialog manager: makes a dialog and its controls from a template,
// starts it, and turns keys and clicks from a host into what the Windows
// dialog manager makes of them (focus moves, clicks, commands). Messages a
// procedure posts are delivered after the event that caused them.
#pragma once

#include <memory>

#include "dialog_template.h"
#include "window.h"

namespace qrz {

struct KeyEvent {
  int vk = 0;     // a virtual key, or 0 for a plain character
  char ch = 0;    // the character the key types, or 0
  bool shift = false;
  bool alt = false;
};

std::unique_ptr<Window> createDialog(const DialogTemplate& dialogTemplate, DLGPROC procedure, HWND owner);

// Sends WM_INITDIALOG; when the procedure leaves the focus to the dialog,
// the first tab stop gets it. Posted messages are then delivered.
void initDialog(HWND dialog);

void dispatchKey(HWND dialog, const KeyEvent& key);

// A click of the left button on a cell of a control: `column` and `row`
// count character cells from the control's top left. A disabled or hidden
// control takes no click.
void clickControl(HWND control, int column, int row);

// Delivers posted messages until there are none or the dialog has ended.
void deliverPosted(HWND dialog);

// The modal dialogs open now, innermost last. The scope opens one.
class ModalScope {
 public:
  explicit ModalScope(HWND dialog);
  ~ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
};
HWND activeDialog();

// Moves the focus as the keyboard does: an edit field's text is selected.
void setFocusByKeyboard(HWND control);

}  // namespace qrz
