// The Win32 calls of the dialog procedures and the shared operations: on
// Windows USER32's own (<windows.h>); elsewhere the dialog model's, with
// their Win32 meanings. Messages go through each window's procedure, so a
// replaced procedure sees them first.
#pragma once

#include "win_types.h"

#if !defined(_WIN32)

#include <cstddef>

namespace qrz {

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
std::intptr_t GetWindowLongPtr(HWND window, int index);
std::intptr_t SetWindowLongPtr(HWND window, int index, std::intptr_t value);

HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetWindowText(HWND window, const char* text);
int GetWindowText(HWND window, char* buffer, int capacity);
int GetWindowTextLength(HWND window);
BOOL SetDlgItemText(HWND dialog, int id, const char* text);
UINT GetDlgItemText(HWND dialog, int id, char* buffer, int capacity);
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
BOOL ShowWindow(HWND window, int show);  // 0 hides, anything else shows
HWND SetFocus(HWND window);
HWND GetFocus();
BOOL EndDialog(HWND dialog, INT_PTR result);
// The high bit (a negative value) while the key is held down: Shift and Alt
// while the dialog manager hands on a key typed with them.
SHORT GetKeyState(int virtualKey);

BOOL GetWindowRect(HWND window, RECT* rect);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
int GetSystemMetrics(int index);

int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
HCURSOR LoadCursor(HINSTANCE instance, HCURSOR name);
HCURSOR SetCursor(HCURSOR cursor);
int LoadString(HINSTANCE instance, UINT id, char* buffer, int capacity);

}  // namespace qrz

#endif
