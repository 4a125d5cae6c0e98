/*
 * Keeps the model's registered classes, top-level windows and message queue in one process-wide
 * state. A class has to be registered before CreateWindow can find it; the window takes over the
 * class's procedure, and DispatchMessage reaches that through SendMessage. PostQuitMessage is what
 * fills the queue here, so GetMessage soon ends a message loop.
 */
#include "window_class.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win_calls.h"
#include "window.h"

namespace qrz {

struct Module {
  const char* name = "setup";
};

namespace {

struct TopLevel {
  std::map<std::string, WNDCLASS> classes;
  std::vector<std::unique_ptr<Window>> windows;
  std::deque<MSG> queue;
};

// Built on first use and shared by the functions below, so classes and windows outlast a run
// unless they are unregistered and destroyed.
TopLevel& topLevel() {
  static TopLevel state;
  return state;
}

}  // namespace

HINSTANCE programInstance() {
  static Module module;
  return &module;
}

HICON LoadIcon(HINSTANCE /*instance*/, int name) { return name; }

HGDIOBJ GetStockObject(int object) {
  static GdiObject whiteBrush{WHITE_BRUSH};
  return object == WHITE_BRUSH ? &whiteBrush : nullptr;
}

ATOM RegisterClass(const WNDCLASS* windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr || windowClass->lpfnWndProc == nullptr) return 0;
  auto& classes = topLevel().classes;
  if (!classes.emplace(windowClass->lpszClassName, *windowClass).second) return 0;
  return static_cast<ATOM>(classes.size());
}

BOOL UnregisterClass(const char* className, HINSTANCE /*instance*/) {
  return className != nullptr && topLevel().classes.erase(className) == 1 ? 1 : 0;
}

HWND CreateWindow(const char* className, const char* caption, std::uint32_t style, int x, int y, int width,
                  int height, HWND parent, HMENU /*menu*/, HINSTANCE /*instance*/, void* /*param*/) {
  if (className == nullptr) return nullptr;
  const auto found = topLevel().classes.find(className);
  if (found == topLevel().classes.end()) return nullptr;
  auto window = std::make_unique<Window>();
  window->style = style;
  window->x = x;
  window->y = y;
  window->cx = width;
  window->cy = height;
  window->parent = parent;
  window->procedure = found->second.lpfnWndProc;
  // Stays hidden even when `style` contains WS_VISIBLE.
  window->visible = false;
  window->text = caption == nullptr ? "" : caption;
  // The list owns the window and the caller gets a plain pointer, which stays good when the list
  // grows because only the unique_ptrs move.
  topLevel().windows.push_back(std::move(window));
  return topLevel().windows.back().get();
}

BOOL DestroyWindow(HWND window) {
  auto& windows = topLevel().windows;
  for (auto it = windows.begin(); it != windows.end(); ++it) {
    if (it->get() != window) continue;
    // Sent before the erase, so the procedure still has a live window to read; afterwards the
    // handle dangles.
    SendMessage(window, WM_DESTROY, 0, 0);
    windows.erase(it);
    return 1;
  }
  return 0;
}

void PostQuitMessage(int exitCode) {
  topLevel().queue.push_back({nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0});
}

BOOL GetMessage(MSG* message, HWND /*window*/, UINT /*first*/, UINT /*last*/) {
  auto& queue = topLevel().queue;
  // Waiting would never end here, so an empty queue counts as a quit with exit code 0.
  if (queue.empty()) {
    *message = MSG{nullptr, WM_QUIT, 0, 0};
    return 0;
  }
  *message = queue.front();
  queue.pop_front();
  return message->message == WM_QUIT ? 0 : 1;
}

LRESULT DispatchMessage(const MSG* message) {
  if (message == nullptr || message->hwnd == nullptr) return 0;
  return SendMessage(message->hwnd, message->message, message->wParam, message->lParam);
}

}  // namespace qrz
