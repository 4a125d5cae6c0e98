// What a person does, with the messages USER32's controls take from the
// keyboard and the mouse.
#include <algorithm>

#include "dialog/win_calls.h"
#include "host/person_actions.h"

namespace qrz {

namespace {

bool takesInput(HWND control) {
  return control != nullptr && IsWindowEnabled(control) != 0 &&
         (static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)) & WS_VISIBLE) != 0;
}

// A press and release of the left button at a point of the control.
void clickAt(HWND control, int x, int y) {
  const LPARAM where = MAKELPARAM(static_cast<unsigned>(x), static_cast<unsigned>(y));
  SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, where);
  SendMessageA(control, WM_LBUTTONUP, 0, where);
}

void clickEntry(HWND list, int index) {
  // Scrolled into view first, as a person scrolls to an entry.
  SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
  RECT entry{};
  if (SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&entry)) == LB_ERR) return;
  clickAt(list, static_cast<int>(entry.left + 2), static_cast<int>((entry.top + entry.bottom) / 2));
}

}  // namespace

// The focus moves as the dialog manager moves it from the keyboard (the
// field's text selected, the default button kept); then each character
// goes through the field's own filter (ES_LOWERCASE) as typed.
bool typeAsPerson(HWND dialog, HWND control, const std::string& text) {
  if (!takesInput(control)) return false;
  SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
  SendMessageA(control, EM_SETSEL, 0, -1);
  // Nothing typed over a selection leaves it; a person empties a field
  // with Backspace.
  if (text.empty()) SendMessageA(control, WM_CHAR, VK_BACK, 0);
  for (char c : text) SendMessageA(control, WM_CHAR, static_cast<unsigned char>(c), 0);
  return true;
}

// A list box notifies its dialog of a click as for a person, from the
// button messages on the entry's rectangle.
void chooseEntriesAsPerson(HWND control, const std::vector<int>& entries) {
  char name[16] = {};
  GetClassNameA(control, name, sizeof name);
  if (lstrcmpiA(name, "ComboBox") == 0) {
    if (entries.empty()) return;
    SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(entries.front()), 0);
    SendMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(control));
    return;
  }
  const bool multiple = (static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)) & LBS_MULTIPLESEL) != 0;
  const LRESULT count = SendMessageA(control, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; ++i) {
    const bool wanted = std::find(entries.begin(), entries.end(), i) != entries.end();
    const bool selected = SendMessageA(control, LB_GETSEL, i, 0) > 0;
    if (multiple ? wanted == selected : !wanted) continue;
    clickEntry(control, i);
  }
}

// BM_CLICK is what a click on a button amounts to, a radio button's too.
void clickAsPerson(HWND control) {
  if (takesInput(control)) SendMessageA(control, BM_CLICK, 0, 0);
}

void deliverPostedMessages(HWND /*dialog*/) {}

}  // namespace qrz
