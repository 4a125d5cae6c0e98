// The Win32 calls on windows: messages, text, focus, enabling, placement,
// and the dialog procedure's end. Cursor, message box and string calls are
// in host_calls.cpp.
#include <algorithm>
#include <cstring>

#include "control_procs.h"
#include "dialog_host.h"
#include "dialog_manager.h"
#include "dialog_navigation.h"
#include "win_calls.h"

namespace qrz {

// Goes up one step at most. The owner of a dialog is not followed, and a window that is neither a
// dialog nor a child gives null.
HWND dialogOf(HWND window) {
  if (window == nullptr) return nullptr;
  return window->isDialog() ? window : window->parent;
}

// Runs the parent's procedure before it returns, so the handler may already have changed the
// control when the caller goes on.
void notifyParent(HWND control, unsigned code) {
  SendMessage(control->parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(control->id), code),
              reinterpret_cast<LPARAM>(control));
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The 0 for a missing window looks like an ordinary answer: IsDlgButtonChecked reports a missing
  // button as unchecked.
  if (window == nullptr || window->procedure == nullptr) return 0;
  return window->procedure(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND dialog = dialogOf(window);
  if (dialog == nullptr) return 0;
  // The entry keeps no window, so a message posted to a control waits in the queue as its
  // dialog's.
  dialog->dialog->posted.push_back({message, wParam, lParam});
  return 1;
}

// Lets a replacing procedure hand a message on to the one it got back from SetWindowLongPtr.
// Sending the message again instead would re-enter the replacement.
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return procedure == nullptr ? 0 : procedure(window, message, wParam, lParam);
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT:
      window->text = lParam == 0 ? "" : reinterpret_cast<const char*>(lParam);
      return 1;
    case WM_GETTEXT: {
      const std::size_t capacity = wParam;
      // Must come before the subtraction below, where a capacity of 0 would wrap to the largest
      // size.
      if (capacity == 0 || lParam == 0) return 0;
      // One place is kept for the closing zero: "Setup" with capacity 4 copies "Set" and returns
      // 3.
      const std::size_t length = std::min(window->text.size(), capacity - 1);
      char* buffer = reinterpret_cast<char*>(lParam);
      std::memcpy(buffer, window->text.data(), length);
      buffer[length] = '\0';
      return static_cast<LRESULT>(length);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(window->text.size());
    case WM_SETREDRAW:
      window->list.redraw = wParam != 0;
      return 0;
    default:
      return 0;
  }
}

std::intptr_t GetWindowLongPtr(HWND window, int index) {
  if (window == nullptr || index != GWLP_WNDPROC) return 0;
  return reinterpret_cast<std::intptr_t>(window->procedure);
}

std::intptr_t SetWindowLongPtr(HWND window, int index, std::intptr_t value) {
  if (window == nullptr || index != GWLP_WNDPROC) return 0;
  // Read before the overwrite, so the caller can chain to the old procedure and later put it back.
  const std::intptr_t previous = reinterpret_cast<std::intptr_t>(window->procedure);
  window->procedure = reinterpret_cast<WNDPROC>(value);
  return previous;
}

HWND GetDlgItem(HWND dialog, int id) {
  if (dialog == nullptr || !dialog->isDialog()) return nullptr;
  for (const auto& control : dialog->dialog->controls) {
    // With duplicate ids the first control in list order wins, and the later ones cannot be
    // reached by id.
    if (control->id == id) return control.get();
  }
  return nullptr;
}

int GetDlgCtrlID(HWND window) { return window == nullptr ? 0 : window->id; }

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}

BOOL SetWindowText(HWND window, const char* text) {
  if (window == nullptr) return 0;
  return static_cast<BOOL>(SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

int GetWindowText(HWND window, char* buffer, int capacity) {
  // A negative capacity would turn into a huge unsigned count in the cast below, so it stops here
  // with the buffer untouched.
  if (window == nullptr || capacity <= 0) return 0;
  return static_cast<int>(
      SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(capacity), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window) {
  return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text) { return SetWindowText(GetDlgItem(dialog, id), text); }

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int capacity) {
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) {
    // Leaves an empty string, so a caller that ignores the result does not read old buffer
    // contents.
    if (buffer != nullptr && capacity > 0) buffer[0] = '\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowText(control, buffer, capacity));
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  if (dialog == nullptr || !dialog->isDialog()) return 0;
  for (const auto& control : dialog->dialog->controls) {
    if (control->id < first || control->id > last) continue;
    // Each control in the id range gets the message, whatever its kind, so the range should hold
    // only the group. A check id outside it clears them all.
    SendMessage(control.get(), BM_SETCHECK, control->id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return 1;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL EnableWindow(HWND window, BOOL enable) {
  if (window == nullptr) return 0;
  const BOOL wasDisabled = window->enabled ? 0 : 1;
  // Stored before WM_ENABLE goes out, so the handler sees the new state. The focus test below
  // reads the field again and therefore respects a handler that changed it back.
  window->enabled = enable != 0;
  SendMessage(window, WM_ENABLE, enable != 0, 0);
  // A control that loses its enabling while it has the focus hands the
  // focus on, so that the keyboard never rests on a dead control.
  HWND dialog = dialogOf(window);
  if (!window->enabled && !window->isDialog() && dialog->dialog->focus == window) {
    HWND next = nextTabItem(dialog, window, false);
    // No move when the search comes back to the same control; a null result changes nothing, as
    // SetFocus ignores it.
    if (next != window) SetFocus(next);
  }
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) { return window != nullptr && window->enabled ? 1 : 0; }

BOOL ShowWindow(HWND window, int show) {
  if (window == nullptr) return 0;
  const BOOL wasVisible = window->visible ? 1 : 0;
  // Sets the flag alone: unlike EnableWindow, it sends no message and leaves the focus where it
  // is.
  window->visible = show != 0;
  return wasVisible;
}

HWND SetFocus(HWND window) {
  if (window == nullptr) return nullptr;
  HWND dialog = dialogOf(window);
  DialogState& state = *dialog->dialog;
  HWND previous = state.focus;
  if (window->isDialog()) {
    // A dialog remembers the focus only while a message box covers it, and
    // the box gives it back as it closes; a dialog given the focus itself
    // passes it to its first tab stop, as the keyboard would.
    if (HWND first = firstFocusItem(dialog)) setFocusByKeyboard(first);
    return previous;
  }
  if (previous == window) return previous;
  // The new focus is recorded before the old control hears of its loss, so GetFocus and nested
  // SetFocus calls in that handler work from the new state.
  state.focus = window;
  if (previous != nullptr) SendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  // The WM_KILLFOCUS handler may have moved the focus on. If A loses it to B and its handler picks
  // C, the nested call has already told C, and B must not be told that it has the focus.
  if (state.focus == window) SendMessage(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

HWND GetFocus() {
  // Only the active dialog is asked, so a focus remembered by a covered dialog is not reported.
  HWND dialog = activeDialog();
  return dialog == nullptr ? nullptr : dialog->dialog->focus;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  dialog = dialogOf(dialog);
  if (dialog == nullptr) return 0;
  // Only marks the end: the dialog and its controls still exist when this returns, and the
  // caller's remaining code runs. A second call replaces the result.
  dialog->dialog->ended = true;
  dialog->dialog->result = result;
  return 1;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  if (window == nullptr || rect == nullptr || !window->isDialog()) return 0;
  // The size comes from the host because the template's is in dialog units, while left and top are
  // in host units.
  const ScreenSize outer = dialogHost().outerSize(window);
  rect->left = window->dialog->left;
  rect->top = window->dialog->top;
  rect->right = rect->left + outer.width;
  rect->bottom = rect->top + outer.height;
  return 1;
}

BOOL SetWindowPos(HWND window, HWND /*insertAfter*/, int x, int y, int /*cx*/, int /*cy*/, UINT flags) {
  // Only dialogs move, and they keep their size: the template fixes it.
  if (window == nullptr || !window->isDialog() || (flags & SWP_NOSIZE) == 0) return 0;
  window->dialog->left = x;
  window->dialog->top = y;
  // Tells the host to keep this position; without it, 0,0 could not be told from a dialog never
  // placed.
  window->dialog->placed = true;
  return 1;
}

int GetSystemMetrics(int index) {
  const ScreenSize screen = dialogHost().screenSize();
  if (index == SM_CXSCREEN) return screen.width;
  if (index == SM_CYSCREEN) return screen.height;
  return 0;
}

}  // namespace qrz
