// A message box laid out for the terminal. The box the dialog model makes
// wraps its text at a fixed width for a screen of pixels; on a terminal
// the text wraps at the width the screen allows (a path too long for a
// line broken after a backslash), and the box is as wide as its text,
// its buttons and its caption need, and no wider.
#pragma once

#include <string_view>

#include "dialog/window.h"

namespace qrz {

// Lays `box`, made from messageBoxTemplate, out again for a screen
// `screenWidth` cells wide, with `text` as its message.
void fitMessageBox(HWND box, std::string_view text, int screenWidth);

}  // namespace qrz
