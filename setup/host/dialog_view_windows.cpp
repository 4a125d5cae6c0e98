// USER32's windows, read with their own messages.
#include "dialog/win_calls.h"
#include "host/dialog_view.h"
#include "host/user32_dialogs.h"
#include "platform/system_text.h"

namespace qrz {

namespace {

// A DIALOG template holds 16-bit ids, so IDC_STATIC (-1) comes back as
// 0xFFFF; the view gives the id the template was written with.
int templateControlId(HWND control) {
  const int id = GetDlgCtrlID(control);
  return id == 0xFFFF ? -1 : id;
}

// Returns the literal from the list and not the local buffer, because the view keeps the bare
// pointer. Case is ignored since USER32 reports names such as "Button".
const char* classNameOf(HWND control) {
  char name[32] = {};
  GetClassNameA(control, name, sizeof name);
  for (const char* known : {"button", "edit", "listbox", "combobox", "static"}) {
    if (platform::sameIgnoringCase(name, known)) return known;
  }
  return "?";
}

bool isRadioButton(HWND control) {
  const auto type = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)) & BS_TYPEMASK;
  return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// Asks for the length first, then reads into a buffer with one character more for the terminating
// null: a length of 5 needs 6 characters and is cut back to 5. A negative length is an error and
// gives an empty text.
std::string itemText(HWND list, bool combo, int index) {
  const LRESULT length = SendMessageA(list, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, index, 0);
  if (length < 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessageA(list, combo ? CB_GETLBTEXT : LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// The two classes have separate message numbers for the same questions, hence `combo` throughout.
// A failed count is negative and leaves the list empty.
void readList(HWND list, bool combo, ControlView& view) {
  const LRESULT count = SendMessageA(list, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; ++i) view.items.push_back(itemText(list, combo, i));
  if (combo) {
    // CB_ERR, which is negative, means that no entry is chosen.
    const LRESULT current = SendMessageA(list, CB_GETCURSEL, 0, 0);
    if (current >= 0) view.selected.push_back(static_cast<int>(current));
    return;
  }
  const std::vector<bool> selected = listSelection(list);
  for (std::size_t i = 0; i < selected.size(); ++i) {
    if (selected[i]) view.selected.push_back(static_cast<int>(i));
  }
}

ControlView viewOf(HWND control) {
  ControlView view;
  view.id = templateControlId(control);
  view.className = classNameOf(control);
  // Held as a std::string so that == compares the characters; on the bare pointers it would
  // compare addresses.
  const std::string kind = view.className;
  view.text = windowText(control);
  view.radioButton = kind == "button" && isRadioButton(control);
  view.checked = view.radioButton && SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
  view.enabled = IsWindowEnabled(control) != 0;
  view.focused = GetFocus() == control;
  view.list = kind == "listbox" || kind == "combobox";
  if (view.list) readList(control, kind == "combobox", view);
  return view;
}

}  // namespace

int dialogTemplateId(HWND dialog) {
  // GetPropA gives null for a window without the property, which turns into 0, the answer for
  // windows that are not the program's dialogs.
  return dialog == nullptr ? 0 : static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(dialog, kTemplateProperty)));
}

ScreenSize dialogUnitsSize(HWND dialog) {
  RECT client{};
  // MapDialogRect turns 4 by 8 dialog units into the pixels they take in this dialog's font. If
  // that is 6 by 13, a client area of 600 by 325 pixels is 600 * 4 / 6 = 400 by 325 * 8 / 13 = 200
  // units. Division rounds down, and a failed call or a zero unit gives an empty size.
  RECT unit{0, 0, 4, 8};
  if (GetClientRect(dialog, &client) == 0 || MapDialogRect(dialog, &unit) == 0 || unit.right == 0 || unit.bottom == 0) {
    return {};
  }
  return {static_cast<int>(client.right * 4 / unit.right), static_cast<int>(client.bottom * 8 / unit.bottom)};
}

std::string windowText(HWND window) {
  if (window == nullptr) return {};
  const int length = GetWindowTextLengthA(window);
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
  // GetWindowTextLengthA may report more than the text really has, so the string is cut to the
  // count actually copied.
  const int got = GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return text;
}

std::vector<ControlView> dialogControls(HWND dialog) {
  std::vector<ControlView> views;
  // Children come in the order the template made them, which is the tab order.
  for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr; control = GetWindow(control, GW_HWNDNEXT)) {
    views.push_back(viewOf(control));
  }
  return views;
}

std::vector<bool> listSelection(HWND list) {
  std::vector<bool> selected;
  const LRESULT count = list == nullptr ? 0 : SendMessageA(list, LB_GETCOUNT, 0, 0);
  // LB_GETSEL is positive for a selected entry, 0 for another and LB_ERR, which is negative, on
  // failure; a failure thus counts as not selected.
  for (int i = 0; i < count; ++i) selected.push_back(SendMessageA(list, LB_GETSEL, i, 0) > 0);
  return selected;
}

// EndDialog gives the owner its input back at once (DialogBox took it
// away), though the dialog is destroyed only when its loop next looks.
bool dialogHasEnded(HWND dialog) {
  // A dialog without an owner gives no such sign and counts as ended once its window is gone. A
  // null handle counts as ended too.
  HWND owner = GetWindow(dialog, GW_OWNER);
  return dialog == nullptr || IsWindow(dialog) == 0 || (owner != nullptr && IsWindowEnabled(owner) != 0);
}

}  // namespace qrz
