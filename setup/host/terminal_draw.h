// Drawing dialogs, message boxes, the help window and the bottom line on
// the terminal from the state of their windows, in the look of
// terminal_look.h. Frames are the terminal's line-drawing characters
// (plain ASCII where it has none); "&" letters are underlined; the focus
// shows on every control that can hold it, in the window that takes the
// keys only: a dialog behind a box or the help window shows its focus as
// an inactive window does, without a highlight. A disabled control is dim
// where the terminal has dim, and on every terminal it is drawn with
// dashes in place of its brackets: "-*- Complete", "- - Update",
// "-  Help  -".
#pragma once

#include <string>
#include <vector>

#include "dialog/dialog_host.h"
#include "host/terminal_help.h"
#include "host/terminal_hints.h"
#include "host/terminal_layout.h"
#include "host/terminal_text.h"

namespace qrz {

// The desk behind the dialogs, everywhere.
void clearScreen();
// Draws the dialog at its place; the outer frame of a message box is drawn
// the same way, its icon as a mark such as "(?)". `active`: it takes the
// keys, so its focus shows.
void drawDialog(HWND dialog, const DialogCells& cells, bool active);
// The help window: its frame titled with the topic, the lines from
// `firstLine`, and `keys` (how to scroll and close it) in its bottom line.
void drawHelpWindow(const HelpWindow& window, int firstLine, const std::string& keys);
// The bottom line of the screen with the keys that act now, or the busy
// mark instead while the program works.
void drawKeyLine(const std::vector<KeyHint>& hints);
void drawBusyLine();
// In place of everything: the terminal is smaller than what is on show.
void drawTooSmall(ScreenSize needed, ScreenSize present);
// Puts the terminal's cursor on the caret of the focused edit field of
// `dialog` (or at the top of a focused text box), or hides it; then shows
// everything drawn.
void showScreen(HWND dialog, const DialogCells& cells);
// The next showScreen draws every cell again, whatever the terminal is
// thought to show.
void repaintEverything();

}  // namespace qrz
