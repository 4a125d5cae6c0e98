// The terminal itself: taking it over and giving it back on every way out
// (normal end, exit, the usual signals), the keys and mouse clicks it
// sends, and its size. The only place besides terminal_draw.cpp that
// knows curses.
#pragma once

#include "dialog/dialog_host.h"
#include "dialog/dialog_manager.h"

namespace qrz {

struct InputEvent {
  enum class Kind { Key, Click, WheelUp, WheelDown, Resize, Closed };
  Kind kind = Kind::Closed;
  KeyEvent key;
  int col = 0;
  int row = 0;
};

// Takes the terminal over; false when standard input or output is not a
// terminal or curses cannot start.
bool openScreen();
// Gives the terminal back as it was; safe to call more than once.
void closeScreen();
bool screenOpen();

ScreenSize terminalSize();

// Waits for the next key, click or resize. Closed means input has ended.
InputEvent readInput();

}  // namespace qrz
