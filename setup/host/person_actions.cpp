/*
 * Brings a control to a wanted state by sending keys and clicks through the dialog manager, and
 * does not write the state directly. The controls must not be null.
 */
#include "host/person_actions.h"

#include <algorithm>

#include "dialog/dialog_manager.h"
#include "dialog/win_calls.h"
#include "dialog/window.h"

namespace qrz {

bool typeAsPerson(HWND dialog, HWND control, const std::string& text) {
  if (!control->enabled || !control->visible) return false;
  setFocusByKeyboard(control);
  // Selects the whole text, so that the first character typed replaces it.
  SendMessage(control, EM_SETSEL, 0, -1);
  // Nothing typed over a selection leaves it; a person empties a field
  // with Backspace.
  if (text.empty()) dispatchKey(dialog, KeyEvent{VK_BACK, '\b', false, false});
  for (char c : text) dispatchKey(dialog, KeyEvent{0, c, false, false});
  return true;
}

void chooseEntriesAsPerson(HWND control, const std::vector<int>& entries) {
  if (control->kind == WindowClass::ComboBox) {
    if (entries.empty()) return;
    if (!control->list.dropped) clickControl(control, 0, 0);
    // Row 0 is the closed part of the combo box, so the opened list starts at row 1: entry 5 with
    // entry 3 on top is row 3.
    clickControl(control, 0, 1 + entries.front() - control->list.top);
    return;
  }
  const bool multiple = (control->style & LBS_MULTIPLESEL) != 0;
  for (int i = 0; i < static_cast<int>(control->list.items.size()); ++i) {
    const bool wanted = std::find(entries.begin(), entries.end(), i) != entries.end();
    const bool selected = control->list.selected[static_cast<std::size_t>(i)];
    // With multiple selection a click toggles, so entries already as wanted are left alone.
    // Otherwise just the wanted entry is clicked, even if it is selected already.
    if (multiple ? wanted == selected : !wanted) continue;
    // Scrolled into view first, as a person scrolls to an entry.
    SendMessage(control, LB_SETTOPINDEX, static_cast<WPARAM>(i), 0);
    // The row is counted from the actual top, as a list may not scroll far enough to put a late
    // entry first: entry 8 with top 6 is row 2.
    clickControl(control, 0, i - control->list.top);
  }
}

void clickAsPerson(HWND control) { clickControl(control, 0, 0); }

void deliverPostedMessages(HWND dialog) { deliverPosted(dialog); }

}  // namespace qrz
