// Push buttons, radio buttons, check boxes and group boxes.
#include "control_procs.h"
#include "dialog_navigation.h"
#include "win_calls.h"

namespace qrz {

namespace {

// A radio button carries the tab stop of its group while it is checked,
// so that Tab comes back into the group at the checked button.
void setCheck(HWND button, WPARAM state) {
  if (button->isPushButton() || button->isGroupBox()) return;
  button->check = state == BST_CHECKED ? 1 : 0;
  if (!button->isRadioButton()) return;
  if (button->check != 0) {
    button->style |= WS_TABSTOP;
  } else {
    button->style &= ~WS_TABSTOP;
  }
}

// An automatic radio button clears the other automatic radio buttons of
// its group when it is clicked. The checks go by message, so the tab stop
// moves with them.
void chooseRadio(HWND button) {
  SendMessage(button, BM_SETCHECK, BST_CHECKED, 0);
  for (HWND member : groupMembers(button)) {
    if (member != button && member->isRadioButton() && member->buttonType() == BS_AUTORADIOBUTTON) {
      SendMessage(member, BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }
}

void click(HWND button) {
  if (!button->enabled || button->isGroupBox()) return;
  switch (button->buttonType()) {
    case BS_AUTORADIOBUTTON:
      chooseRadio(button);
      break;
    case BS_AUTOCHECKBOX:
      button->check = button->check == static_cast<int>(BST_CHECKED) ? 0 : 1;
      break;
    default:
      break;
  }
  notifyParent(button, BN_CLICKED);
}

LRESULT dialogCode(HWND button) {
  if (button->isGroupBox()) return DLGC_STATIC;
  if (button->isRadioButton()) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  if (button->buttonType() == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (button->buttonType() == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  return DLGC_BUTTON;
}

}  // namespace

LRESULT CALLBACK buttonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      return dialogCode(window);
    case BM_SETCHECK:
      setCheck(window, wParam);
      return 0;
    case BM_GETCHECK:
      return window->check;
    case BM_CLICK:
      SendMessage(window, WM_LBUTTONDOWN, 0, 0);
      SendMessage(window, WM_LBUTTONUP, 0, 0);
      return 0;
    case WM_LBUTTONDOWN:
      if (window->enabled && !window->isGroupBox()) SetFocus(window);
      return 0;
    case WM_LBUTTONUP:
      click(window);
      return 0;
    case WM_KEYUP:
      if (wParam == static_cast<WPARAM>(VK_SPACE)) click(window);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK staticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETDLGCODE) return DLGC_STATIC;
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT CALLBACK dialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DLGPROC procedure = window->dialog->procedure;
  if (procedure != nullptr && procedure(window, message, wParam, lParam) != 0) return 1;
  if (message == WM_SETFOCUS) SetFocus(window);
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace qrz
