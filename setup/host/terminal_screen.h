// The terminal itself: taking it over and giving it back on every way out
// (normal end, exit, the usual signals, a stop with Ctrl+Z), the keys,
// pastes and mouse clicks it sends, and its size. The only place besides
// terminal_draw.cpp and terminal_look.cpp that knows curses.
#pragma once

#include <string>

#include "dialog/dialog_host.h"
#include "dialog/dialog_manager.h"

namespace qrz {

struct InputEvent {
  enum class Kind { None, Key, Paste, Click, WheelUp, WheelDown, Resize, Repaint, Closed };
  Kind kind = Kind::Closed;
  KeyEvent key;
  std::string text;  // Paste: the pasted text up to its first line break
  int col = 0;
  int row = 0;
};

// Takes the terminal over; false when standard input or output is not a
// terminal, the terminal cannot place the cursor (TERM=dumb, a printing
// terminal), or curses cannot start. Nothing is written to the terminal
// before it is known to be usable.
bool openScreen();
// Gives the terminal back as it was; safe to call more than once.
void closeScreen();
bool screenOpen();
// The locale's characters are UTF-8, so the terminal is taken to show
// any character.
bool screenIsUnicode();

ScreenSize terminalSize();

// Waits for the next key, paste, click or resize. Closed means input has
// ended; None is input of no meaning here.
InputEvent readInput();

}  // namespace qrz
