#include "host/terminal_hints.h"

#include "dialog/dialog_navigation.h"
#include "dialog/message_box.h"
#include "dialog/text_lines.h"
#include "dialog/win_calls.h"

namespace qrz {

namespace {

// Null counts as unusable, so a missing focus or a failed GetDlgItem lookup can be passed straight
// in.
bool usable(HWND control) { return control != nullptr && control->visible && control->enabled; }

int tabStops(HWND dialog) {
  int count = 0;
  for (const auto& control : dialog->dialog->controls) {
    if ((control->style & WS_TABSTOP) != 0 && canTakeFocus(control.get())) ++count;
  }
  return count;
}

// What Space does to the control with the focus, if anything.
std::string spaceAction(HWND focus) {
  if (!usable(focus)) return {};
  if (focus->isPushButton()) return "press";
  if (focus->isRadioButton()) return "choose";
  // Push and radio buttons have returned above, so only the remaining button types get here.
  if (focus->kind == WindowClass::Button && !focus->isGroupBox()) return "check";
  if (focus->kind == WindowClass::ListBox) return (focus->style & LBS_MULTIPLESEL) != 0 ? "select" : "";
  return {};
}

// The button Enter presses: the one with the focus, else the default one.
HWND enterButton(HWND dialog, HWND focus) {
  if (usable(focus) && focus->isPushButton()) return focus;
  for (const auto& control : dialog->dialog->controls) {
    // The first default button is returned even if disabled; keyHints then shows no Enter hint
    // instead of trying IDOK.
    if (control->kind == WindowClass::Button && control->buttonType() == BS_DEFPUSHBUTTON) return control.get();
  }
  return GetDlgItem(dialog, IDOK);
}

// The button Esc stands for: Cancel, or OK in a message box with OK alone.
HWND escapeButton(HWND dialog) {
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  if (cancel != nullptr) return cancel;
  const bool box = dialog->dialog->procedure == messageBoxProc;
  HWND ok = GetDlgItem(dialog, IDOK);
  return box && ok != nullptr && tabStops(dialog) == 1 ? ok : nullptr;
}

}  // namespace

std::vector<KeyHint> keyHints(HWND dialog) {
  std::vector<KeyHint> hints;
  HWND focus = dialog->dialog->focus;
  if (usable(focus) && focus->kind == WindowClass::ComboBox && focus->list.dropped) {
    hints.push_back({"Up/Down", "choose"});
    hints.push_back({"Enter", "close list"});
  } else {
    if (tabStops(dialog) > 1) hints.push_back({"Tab", "next"});
    if (const std::string action = spaceAction(focus); !action.empty()) hints.push_back({"Space", action});
    if (usable(focus) && focus->kind == WindowClass::ComboBox) hints.push_back({"Alt+Down", "list"});
    HWND enter = enterButton(dialog, focus);
    if (usable(enter)) hints.push_back({"Enter", visibleCaption(enter->text)});
    HWND escape = escapeButton(dialog);
    if (usable(escape)) hints.push_back({"Esc", visibleCaption(escape->text)});
  }
  if (usable(GetDlgItem(dialog, kHelpCommand))) hints.push_back({"F1", "Help"});
  return hints;
}

std::vector<KeyHint> helpKeyHints(bool scrolls) {
  std::vector<KeyHint> hints;
  if (scrolls) {
    hints.push_back({"Up/Down", "scroll"});
    hints.push_back({"PgUp/PgDn", "page"});
  }
  hints.push_back({"F1/Esc", "close help"});
  return hints;
}

}  // namespace qrz
