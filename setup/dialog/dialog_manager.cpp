#include "dialog_manager.h"

#include <cctype>
#include <vector>

#include "control_procs.h"
#include "dialog_navigation.h"
#include "key_state.h"
#include "text_lines.h"
#include "win_calls.h"

namespace qrz {

namespace {

// The stack holds plain pointers and owns nothing, so a dialog has to outlive its ModalScope or
// activeDialog would hand out a dead window.
std::vector<HWND>& modalStack() {
  static std::vector<HWND> stack;
  return stack;
}

// The comparison is exact, case included; a name that matches none of the four gives a static
// text.
WindowClass classOf(const std::string& name) {
  if (name == "Button") return WindowClass::Button;
  if (name == "Edit") return WindowClass::Edit;
  if (name == "ListBox") return WindowClass::ListBox;
  if (name == "ComboBox") return WindowClass::ComboBox;
  return WindowClass::Static;
}

WNDPROC procedureOf(WindowClass kind) {
  switch (kind) {
    case WindowClass::Button: return buttonWindowProc;
    case WindowClass::Edit: return editWindowProc;
    case WindowClass::ListBox: return listBoxWindowProc;
    case WindowClass::ComboBox: return comboBoxWindowProc;
    case WindowClass::Dialog: return dialogWindowProc;
    case WindowClass::Static: break;
  }
  return staticWindowProc;
}

std::unique_ptr<Window> newWindow(WindowClass kind, int id, std::uint32_t style, HWND parent) {
  auto window = std::make_unique<Window>();
  window->kind = kind;
  window->id = id;
  window->style = style;
  window->parent = parent;
  window->procedure = procedureOf(kind);
  return window;
}

std::unique_ptr<Window> createControl(const ControlTemplate& item, HWND dialog) {
  auto control = newWindow(classOf(item.className), item.id, item.style, dialog);
  control->x = item.x;
  control->y = item.y;
  control->cx = item.cx;
  control->cy = item.cy;
  control->enabled = (item.style & WS_DISABLED) == 0;
  control->visible = (item.style & WS_VISIBLE) != 0;
  // One character is four units across and eight down, by the definition
  // of dialog units; a host may refine these when it lays the control out.
  control->edit.visibleColumns = item.cx / 4;
  // The division drops the remainder: a height of 20 units gives 2 rows.
  control->edit.visibleRows = item.cy / 8;
  control->list.visibleRows = item.cy / 8;
  // The text goes in as a message so that the control's own procedure stores it; an edit field
  // applies its upper or lower case style to it and puts the caret at the start. The style must
  // therefore be set by now.
  SendMessage(control.get(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(item.text.c_str()));
  return control;
}

// A disabled control blocks its command, but a missing one does not: Escape sends IDCANCEL even in
// a dialog without such a button, with a null control in lParam.
void sendCommand(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  if (control != nullptr && !control->enabled) return;
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED),
              reinterpret_cast<LPARAM>(control));
}

// A focused push button takes Enter itself. Otherwise the first default push button in template
// order gets it, and IDOK is sent if the dialog has none.
void pressEnter(HWND dialog, HWND focus) {
  if (focus != nullptr && focus->isPushButton()) {
    sendCommand(dialog, focus->id);
    return;
  }
  int id = IDOK;
  for (const auto& control : dialog->dialog->controls) {
    if (control->kind == WindowClass::Button && control->buttonType() == BS_DEFPUSHBUTTON) {
      id = control->id;
      break;
    }
  }
  sendCommand(dialog, id);
}

// A radio group is reached at its checked button because that button
// carries the group's tab stop; Tab itself redirects nothing.
void moveByTab(HWND dialog, HWND focus, bool backwards) {
  HWND target = nextTabItem(dialog, focus, backwards);
  if (target == nullptr) return;
  setFocusByKeyboard(target);
}

// When the group has no other member to go to, nextGroupItem returns `focus` itself, and the early
// return keeps a lone radio button from being clicked by an arrow key.
void moveInGroup(HWND focus, bool backwards) {
  HWND target = nextGroupItem(focus, backwards);
  if (target == focus) return;
  setFocusByKeyboard(target);
  // An automatic radio button is chosen as the arrows reach it; one that
  // is checked already is not clicked again, so its dialog hears nothing.
  if (target->isRadioButton() && target->buttonType() == BS_AUTORADIOBUTTON &&
      SendMessage(target, BM_GETCHECK, 0, 0) != static_cast<LRESULT>(BST_CHECKED)) {
    SendMessage(target, BM_CLICK, 0, 0);
  }
}

// The control a static text or group box with a mnemonic leads to: the
// next one after it that is a tab stop or a radio button.
HWND controlAfterLabel(HWND dialog, HWND label) {
  const auto& controls = dialog->dialog->controls;
  bool after = false;
  // The second pass wraps the search to the controls before the label, since `after` stays set.
  // With an edit field at 0 and the label at 1, the first pass only finds the label and the second
  // returns the field. Meeting the label again means the whole circle has been tried.
  for (std::size_t pass = 0; pass < 2; ++pass) {
    for (const auto& control : controls) {
      if (control.get() == label) {
        if (after) return nullptr;
        after = true;
        continue;
      }
      if (!after || !canTakeFocus(control.get())) continue;
      if (control->isRadioButton()) return checkedInGroup(control.get());
      if ((control->style & WS_TABSTOP) != 0) return control.get();
    }
  }
  return nullptr;
}

// Only static texts and buttons can have a mnemonic, as the text of the other kinds is content in
// which "&" is an ordinary character. SS_NOPREFIX says the same of a static text.
bool hasMnemonic(HWND control, char letter) {
  if (!control->visible || !control->enabled) return false;
  if (control->kind == WindowClass::Static && (control->style & SS_NOPREFIX) != 0) return false;
  if (control->kind != WindowClass::Static && control->kind != WindowClass::Button) return false;
  return mnemonicLetter(control->text) == letter;
}

// Alt+letter, or a plain letter where the focused control takes no
// characters: the control with that "&" letter, searched after the focus.
void mnemonic(HWND dialog, char ch) {
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  std::vector<HWND> order;
  for (const auto& control : dialog->dialog->controls) order.push_back(control.get());
  HWND focus = dialog->dialog->focus;
  std::size_t start = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    // With five controls and the focus at index 3, the search runs 4, 0, 1, 2, 3, so controls
    // sharing a letter take turns and the focused one comes last. Without a focus it starts at 0.
    if (order[i] == focus) start = i + 1;
  }
  for (std::size_t step = 0; step < order.size(); ++step) {
    HWND control = order[(start + step) % order.size()];
    if (!hasMnemonic(control, letter)) continue;
    if (control->kind == WindowClass::Static || control->isGroupBox()) {
      if (HWND target = controlAfterLabel(dialog, control)) setFocusByKeyboard(target);
    } else {
      SendMessage(control, BM_CLICK, 0, 0);
    }
    // The first match ends the search, even if it is a label that leads to no control.
    return;
  }
}

void arrowKey(HWND focus, int vk) {
  if (focus == nullptr) return;
  moveInGroup(focus, vk == VK_LEFT || vk == VK_UP);
}

bool isArrow(int vk) { return vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN; }

}  // namespace

// The controls keep a plain pointer to the dialog as their parent. It stays valid when the
// returned unique_ptr is moved, because the window itself does not move. No procedure of the
// dialog's owner runs here; that begins with initDialog.
std::unique_ptr<Window> createDialog(const DialogTemplate& dialogTemplate, DLGPROC procedure, HWND owner) {
  auto dialog = newWindow(WindowClass::Dialog, dialogTemplate.id, dialogTemplate.style, owner);
  dialog->cx = dialogTemplate.cx;
  dialog->cy = dialogTemplate.cy;
  dialog->text = dialogTemplate.caption;
  dialog->dialog = std::make_unique<DialogState>();
  dialog->dialog->templateId = dialogTemplate.id;
  dialog->dialog->procedure = procedure;
  for (const ControlTemplate& item : dialogTemplate.controls) {
    dialog->dialog->controls.push_back(createControl(item, dialog.get()));
  }
  return dialog;
}

void initDialog(HWND dialog) {
  DLGPROC procedure = dialog->dialog->procedure;
  // A dialog without a procedure counts as one that returned nonzero, so it gets the default
  // focus.
  const INT_PTR setDefaultFocus =
      procedure == nullptr
          ? 1
          : procedure(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstFocusItem(dialog)), 0);
  // The initialisation may have moved tab stops (checking a radio button
  // does), so the first one is looked for again.
  if (setDefaultFocus != 0 && !dialog->dialog->ended) setFocusByKeyboard(firstFocusItem(dialog));
  deliverPosted(dialog);
}

void setFocusByKeyboard(HWND control) {
  if (control == nullptr) return;
  SetFocus(control);
  if ((SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
    // The range 0 to -1 stands for the whole text and leaves an edit field's caret at its end.
    SendMessage(control, EM_SETSEL, 0, -1);
  }
}

void dispatchKey(HWND dialog, const KeyEvent& key) {
  const HeldModifiers modifiers(key.shift, key.alt);
  HWND focus = dialog->dialog->focus;
  if (key.alt) {
    if (key.ch != 0) {
      mnemonic(dialog, key.ch);
    } else if (focus != nullptr) {
      SendMessage(focus, WM_SYSKEYDOWN, static_cast<WPARAM>(key.vk), 0);
    }
    deliverPosted(dialog);
    return;
  }
  const LRESULT code = focus == nullptr ? 0 : SendMessage(focus, WM_GETDLGCODE, static_cast<WPARAM>(key.vk), 0);
  const bool wantsAll = (code & DLGC_WANTALLKEYS) != 0;
  if (key.vk == VK_TAB && !wantsAll && (code & DLGC_WANTTAB) == 0) {
    moveByTab(dialog, focus, key.shift);
  } else if (key.vk == VK_ESCAPE && !wantsAll) {
    sendCommand(dialog, IDCANCEL);
  } else if (key.vk == VK_RETURN && !wantsAll) {
    pressEnter(dialog, focus);
  } else if (isArrow(key.vk) && !wantsAll && (code & DLGC_WANTARROWS) == 0) {
    arrowKey(focus, key.vk);
  } else if (focus == nullptr) {
    if (key.ch != 0 && std::isalnum(static_cast<unsigned char>(key.ch))) mnemonic(dialog, key.ch);
  } else {
    // The key goes to the control as a key press, the character it types,
    // and the key's release, as the Windows message loop delivers them.
    if (key.vk != 0) SendMessage(focus, WM_KEYDOWN, static_cast<WPARAM>(key.vk), 0);
    if (key.ch != 0) {
      if ((code & DLGC_WANTCHARS) != 0 || wantsAll) {
        SendMessage(focus, WM_CHAR, static_cast<unsigned char>(key.ch), 0);
      } else if (std::isalnum(static_cast<unsigned char>(key.ch))) {
        mnemonic(dialog, key.ch);
      }
    }
    if (key.vk != 0 && dialog->dialog->focus == focus) SendMessage(focus, WM_KEYUP, static_cast<WPARAM>(key.vk), 0);
  }
  deliverPosted(dialog);
}

void clickControl(HWND control, int column, int row) {
  if (control == nullptr || !control->visible || !control->enabled) return;
  HWND dialog = dialogOf(control);
  const LPARAM where = MAKELPARAM(static_cast<unsigned>(column), static_cast<unsigned>(row));
  // An edit control takes the focus from a click whatever its tab stop,
  // and whatever a replaced procedure in front of it does with the button.
  if (control->kind == WindowClass::Edit) SetFocus(control);
  SendMessage(control, WM_LBUTTONDOWN, 0, where);
  SendMessage(control, WM_LBUTTONUP, 0, where);
  deliverPosted(dialog);
}

void deliverPosted(HWND dialog) {
  DialogState& state = *dialog->dialog;
  while (!state.ended && !state.posted.empty()) {
    // The message is copied and removed before it is sent, because its handler may post more to
    // the same queue. Those are delivered by this loop too, unless the handler ends the dialog.
    const PostedMessage next = state.posted.front();
    state.posted.pop_front();
    SendMessage(dialog, next.message, next.wParam, next.lParam);
  }
}

ModalScope::ModalScope(HWND dialog) { modalStack().push_back(dialog); }
// This removes the top entry without checking which dialog it is, so scopes must end in the
// reverse order of their opening.
ModalScope::~ModalScope() { modalStack().pop_back(); }

HWND activeDialog() { return modalStack().empty() ? nullptr : modalStack().back(); }

}  // namespace qrz
