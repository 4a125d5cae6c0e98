#include "host/terminal_screen.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include <curses.h>

namespace qrz {

namespace {

SCREEN* screen = nullptr;
bool handlersInstalled = false;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};
constexpr int kAltWaitMs = 50;  // how long an Esc waits for the letter of Alt+letter

// A signal that ends the program first gives the terminal back.
void onSignal(int signal) {
  closeScreen();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void installHandlers() {
  if (handlersInstalled) return;
  handlersInstalled = true;
  std::atexit(closeScreen);
  for (int signal : kSignals) std::signal(signal, onSignal);
}

InputEvent keyEvent(int vk, char ch = 0, bool shift = false, bool alt = false) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.key = KeyEvent{vk, ch, shift, alt};
  return e;
}

// A curses key code as a virtual key and the character it types.
InputEvent translate(int code) {
  switch (code) {
    case '\t': return keyEvent(VK_TAB);
    case KEY_BTAB: return keyEvent(VK_TAB, 0, true);
    case '\n':
    case '\r':
    case KEY_ENTER: return keyEvent(VK_RETURN);
    case ' ': return keyEvent(VK_SPACE, ' ');
    case KEY_UP: return keyEvent(VK_UP);
    case KEY_DOWN: return keyEvent(VK_DOWN);
    case KEY_LEFT: return keyEvent(VK_LEFT);
    case KEY_RIGHT: return keyEvent(VK_RIGHT);
    case KEY_HOME: return keyEvent(VK_HOME);
    case KEY_END: return keyEvent(VK_END);
    case KEY_PPAGE: return keyEvent(VK_PRIOR);
    case KEY_NPAGE: return keyEvent(VK_NEXT);
    case KEY_DC: return keyEvent(VK_DELETE);
    case KEY_BACKSPACE:
    case 127:
    case 8: return keyEvent(VK_BACK, '\b');
    case KEY_F(4): return keyEvent(VK_F4);
    case KEY_F(1): return keyEvent(VK_F1);
    default: break;
  }
  if (code >= 0x20 && code < 0x7F) return keyEvent(0, static_cast<char>(code));
  InputEvent none;
  none.kind = InputEvent::Kind::Key;  // a key of no meaning here: ignored
  return none;
}

// The rest of an escape sequence curses did not know: Alt (and Shift) with
// an arrow key, as xterm and tmux send them ("[1;3B" is Alt+Down).
InputEvent escapeSequence(int introducer) {
  std::string body(1, static_cast<char>(introducer));
  for (int c = getch(); c != ERR; c = getch()) {
    body += static_cast<char>(c);
    if (c >= 0x40 && c <= 0x7E && body.size() > 1) break;
  }
  const char final = body.back();
  const bool alt = body.find(";3") != std::string::npos || body.find(";4") != std::string::npos;
  const bool shift = body.find(";2") != std::string::npos || body.find(";4") != std::string::npos;
  const int vk = final == 'A' ? VK_UP : final == 'B' ? VK_DOWN : final == 'C' ? VK_RIGHT : final == 'D' ? VK_LEFT : 0;
  if (vk == 0) return translate(-1);
  return keyEvent(vk, 0, shift, alt);
}

// Esc alone is Esc; Esc followed at once by a key is Alt with that key.
InputEvent afterEscape() {
  timeout(kAltWaitMs);
  const int next = getch();
  InputEvent e;
  if (next == ERR) {
    e = keyEvent(VK_ESCAPE);
  } else if (next == '[' || next == 'O') {
    e = escapeSequence(next);
  } else {
    e = translate(next);
    e.key.alt = true;
  }
  timeout(-1);
  return e;
}

InputEvent mouseEvent() {
  MEVENT mouse;
  InputEvent e = translate(-1);
  if (getmouse(&mouse) != OK) return e;
  e.col = mouse.x;
  e.row = mouse.y;
  if ((mouse.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) != 0) e.kind = InputEvent::Kind::Click;
  if ((mouse.bstate & BUTTON4_PRESSED) != 0) e.kind = InputEvent::Kind::WheelUp;
#ifdef BUTTON5_PRESSED
  if ((mouse.bstate & BUTTON5_PRESSED) != 0) e.kind = InputEvent::Kind::WheelDown;
#endif
  return e;
}

}  // namespace

bool openScreen() {
  if (screen != nullptr) return true;
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) return false;
  screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) return false;
  installHandlers();
  set_term(screen);
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(25);
  curs_set(0);
  mouseinterval(0);
  mousemask(BUTTON1_PRESSED | BUTTON1_CLICKED | BUTTON4_PRESSED
#ifdef BUTTON5_PRESSED
                | BUTTON5_PRESSED
#endif
            ,
            nullptr);
  return true;
}

void closeScreen() {
  if (screen == nullptr) return;
  endwin();
  delscreen(screen);
  screen = nullptr;
  std::fflush(stdout);
}

bool screenOpen() { return screen != nullptr; }

ScreenSize terminalSize() { return {COLS, LINES}; }

InputEvent readInput() {
  const int code = getch();
  if (code == ERR) return InputEvent{};  // input has ended
  if (code == KEY_RESIZE) {
    InputEvent e;
    e.kind = InputEvent::Kind::Resize;
    return e;
  }
  if (code == KEY_MOUSE) return mouseEvent();
  if (code == 27) return afterEscape();
  return translate(code);
}

}  // namespace qrz
