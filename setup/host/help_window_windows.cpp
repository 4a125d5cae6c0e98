/*
 * Keeps at most one help window, whose handle `helpWindow` is the state shared by all functions
 * here. Showing a topic creates the window if needed and then replaces its title and text; the
 * controls exist by then, because WM_CREATE is handled before CreateWindowExW returns. The
 * Contents button and the close box go through dialogHost() and do not call the functions below
 * directly, so a host that reports help to observers hears of them. WM_DESTROY clears the handle,
 * whichever way the window goes, and the next topic gets a new window.
 */
#include <string>

#include "dialog/win_calls.h"
#include "host/help_window.h"
#include "session/setup_session.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

namespace {

constexpr const wchar_t* kHelpClass = L"QrzHelpWindow";
constexpr int kTextId = 100;
constexpr int kContentsId = 101;
constexpr int kMargin = 8;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 26;

HWND helpWindow = nullptr;

// The help file is UTF-8; the controls are given its text as it is.
std::wstring wide(const std::string& text) {
  // The first call only measures. The length is passed explicitly, so no terminating null is
  // counted, and an empty text gives 0 and skips the second call.
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), length);
  return out;
}

// The first line is the title; a blank line after it is left out.
std::string bodyOf(const HelpTopic& topic) {
  // For a found topic of "Title", "", "Text", `first` starts at 1, moves to 2 past the blank line,
  // and the body is "Text". A found topic of one line keeps that line as its body as well, and a
  // topic not found shows all its lines.
  std::size_t first = topic.lines.size() > 1 ? 1 : 0;
  if (first < topic.lines.size() && topic.lines[first].empty() && topic.found) ++first;
  std::string body;
  // A multi-line edit control breaks lines at a carriage return with a line feed, not at a line
  // feed alone.
  for (std::size_t i = topic.found ? first : 0; i < topic.lines.size(); ++i) body += topic.lines[i] + "\r\n";
  return body;
}

std::string titleOf(const HelpTopic& topic) {
  return topic.found && !topic.lines.empty() ? topic.lines.front() : std::string("Quorix/NT Setup - Help");
}

// Works upwards from the button at the bottom edge. In a client area 400 high the button starts at
// 400 - 8 - 26 = 366 and the text is 366 - 16 = 350 high, ending at 358, one margin above the
// button.
void layOut(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  const int buttonTop = static_cast<int>(client.bottom) - kMargin - kButtonHeight;
  MoveWindow(GetDlgItem(window, kTextId), kMargin, kMargin, static_cast<int>(client.right) - 2 * kMargin,
             buttonTop - 2 * kMargin, TRUE);
  MoveWindow(GetDlgItem(window, kContentsId), kMargin, buttonTop, kButtonWidth, kButtonHeight, TRUE);
}

// The controls are created without a size, and layOut places them here as it does on each WM_SIZE.
// The stock fonts belong to the system and need no deleting.
void makeControls(HWND window) {
  const HINSTANCE instance = session().instance;
  HWND text = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0,
                              0, 0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextId)), instance, nullptr);
  SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
  HWND contents = CreateWindowExW(0, L"BUTTON", L"&Contents", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0,
                                  0, 0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kContentsId)), instance,
                                  nullptr);
  SendMessageW(contents, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  layOut(window);
}

LRESULT CALLBACK helpWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      makeControls(window);
      return 0;
    case WM_SIZE:
      layOut(window);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kContentsId && HIWORD(wParam) == BN_CLICKED) dialogHost().showHelp(helpTopic(0));
      return 0;
    case WM_CLOSE:
      // WM_CLOSE is not passed to DefWindowProcW, which would destroy the window without the host
      // knowing.
      dialogHost().closeHelp();
      return 0;
    case WM_DESTROY:
      if (helpWindow == window) helpWindow = nullptr;
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

bool registerHelpClass() {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = helpWindowProc;
  windowClass.hInstance = session().instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kHelpClass;
  // Runs for every new window, so from the second time on the class is already there, which counts
  // as success.
  return RegisterClassW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Beside the dialogs, in the right half of the screen, so both show.
HWND createHelpWindow() {
  if (!registerHelpClass()) return nullptr;
  // On a screen of 1920 by 1080 this gives 1056 by 648 pixels, with the left edge at 1920 - 1056 -
  // 8 = 856.
  const int width = GetSystemMetrics(SM_CXSCREEN) * 11 / 20;
  const int height = GetSystemMetrics(SM_CYSCREEN) * 3 / 5;
  const int x = GetSystemMetrics(SM_CXSCREEN) - width - kMargin;
  // Created without WS_VISIBLE, so it appears only after showHelpWindow has filled in the title
  // and text.
  return CreateWindowExW(0, kHelpClass, L"", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, x, kMargin,
                         width, height, session().mainWindow, nullptr, session().instance, nullptr);
}

}  // namespace

void showHelpWindow(const HelpTopic& topic) {
  if (helpWindow == nullptr) helpWindow = createHelpWindow();
  if (helpWindow == nullptr) return;
  SetWindowTextW(helpWindow, wide(titleOf(topic)).c_str());
  SetDlgItemTextW(helpWindow, kTextId, wide(bodyOf(topic)).c_str());
  // Shows the window without activating it, so the dialog in use keeps the keyboard.
  ShowWindow(helpWindow, SW_SHOWNOACTIVATE);
}

void closeHelpWindow() {
  if (helpWindow != nullptr) DestroyWindow(helpWindow);
  helpWindow = nullptr;
}

}  // namespace qrz
