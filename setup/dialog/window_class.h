// Window classes, top-level windows and the program's message queue: what
// the program needs for its hidden main window, which owns every dialog
// and ends the program through the quit message when it is destroyed.
#pragma once

#include <cstdint>

#include "win_types.h"

namespace qrz {

inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr std::uint32_t WS_OVERLAPPEDWINDOW = 0x00CF0000u;
inline constexpr int IDI_APPLICATION = 32512;
inline constexpr int WHITE_BRUSH = 0;

using HICON = int;
using HBRUSH = int;
using ATOM = unsigned short;

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = 0;
  HCURSOR hCursor = 0;
  HBRUSH hbrBackground = 0;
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
HBRUSH GetStockObject(int object);

// 0 when the class has no name, no procedure or is registered already.
ATOM RegisterClass(const WNDCLASS* windowClass);

// Forgets a class, so a later run in the same process can register it.
BOOL UnregisterClass(const char* className);

// A window of a registered class; it is never drawn. Null for a class that
// is not registered.
HWND CreateWindow(const char* className, const char* caption, std::uint32_t style, int x, int y, int width,
                  int height, HWND parent, HINSTANCE instance);

// Sends WM_DESTROY and frees the window.
BOOL DestroyWindow(HWND window);

// The queue of the program's thread: WM_QUIT with the exit code.
void PostQuitMessage(int exitCode);
// Takes the next message; 0 when it is WM_QUIT (or the queue is empty,
// which leaves nothing to wait for in a program without input of its own).
BOOL GetMessage(MSG* message);
LRESULT DispatchMessage(const MSG* message);

}  // namespace qrz
