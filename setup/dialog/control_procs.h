// The window procedures of the control classes and of dialogs, which the
// dialog manager installs when it creates the windows of a template.
#pragma once

#include "window.h"

namespace qrz {

LRESULT CALLBACK buttonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK staticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK editWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK listBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK comboBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK dialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Sends WM_COMMAND with the control's id and `code` to its dialog.
void notifyParent(HWND control, unsigned code);

// The column and row of a mouse message's position within a control.
inline int mouseColumn(LPARAM lParam) { return static_cast<int>(LOWORD(static_cast<std::uintptr_t>(lParam))); }
inline int mouseRow(LPARAM lParam) { return static_cast<int>(HIWORD(static_cast<std::uintptr_t>(lParam))); }

}  // namespace qrz
