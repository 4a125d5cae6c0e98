// Window classes, top-level windows and the program's message queue: what
// the program needs for its hidden main window, which owns every dialog
// and ends the program through the quit message when it is destroyed. On
// Windows they are USER32's; elsewhere the dialog model's, with the Win32
// signatures, so that the program's entry is one source for both.
#pragma once

#include "win_types.h"

#if defined(_WIN32)

namespace qrz {

// The program's module, for its resources and its classes.
inline HINSTANCE programInstance() { return ::GetModuleHandleA(nullptr); }

}  // namespace qrz

#else

#include <cstdint>

namespace qrz {

inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr std::uint32_t WS_OVERLAPPEDWINDOW = 0x00CF0000u;
inline constexpr int IDI_APPLICATION = 32512;
inline constexpr int WHITE_BRUSH = 0;

// A stock drawing object; the model draws nothing, so it only names one.
struct GdiObject {
  int stock = 0;
};

using HICON = int;
using HGDIOBJ = void*;
using HBRUSH = GdiObject*;
using HMENU = struct Menu*;
using ATOM = unsigned short;

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = 0;
  HCURSOR hCursor = 0;
  HBRUSH hbrBackground = nullptr;
  const char* lpszMenuName = nullptr;
  const char* lpszClassName = nullptr;
};

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

// The program's module, for its resources and its classes.
HINSTANCE programInstance();

HICON LoadIcon(HINSTANCE instance, int name);
// WHITE_BRUSH and the other stock objects; null for a number that names none.
HGDIOBJ GetStockObject(int object);

// 0 when the class has no name, no procedure or is registered already.
ATOM RegisterClass(const WNDCLASS* windowClass);

// Forgets a class, so a later run in the same process can register it.
BOOL UnregisterClass(const char* className, HINSTANCE instance);

// A window of a registered class; it is never drawn. Null for a class that
// is not registered. The menu and the creation parameter are not kept.
HWND CreateWindow(const char* className, const char* caption, std::uint32_t style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);

// Sends WM_DESTROY and frees the window.
BOOL DestroyWindow(HWND window);

// The queue of the program's thread: WM_QUIT with the exit code.
void PostQuitMessage(int exitCode);
// Takes the next message of any window (the model keeps no filter); 0 when
// it is WM_QUIT (or the queue is empty, which leaves nothing to wait for in
// a program without input of its own).
BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last);
LRESULT DispatchMessage(const MSG* message);

}  // namespace qrz

#endif
