// Drawing dialogs, message boxes, the help pane and the busy mark on the
// terminal from the state of their windows. Focus shows in reverse video,
// "&" letters underlined, disabled controls dim, so no colours are needed;
// frames are plain ASCII.
#pragma once

#include <string>
#include <vector>

#include "dialog/dialog_host.h"
#include "host/terminal_layout.h"

namespace qrz {

void clearScreen();
// Draws the dialog at its place; the outer frame of a message box is drawn
// the same way, its icon as a mark such as "(?)".
void drawDialog(HWND dialog, const DialogCells& cells);
void drawHelpPane(const HelpTopic& topic, const CellRect& area, int firstLine);
void drawBusyMark();
// Puts the terminal's cursor on the caret of the focused edit field of
// `dialog`, or hides it; then shows everything drawn.
void showScreen(HWND dialog, const DialogCells& cells);

}  // namespace qrz
