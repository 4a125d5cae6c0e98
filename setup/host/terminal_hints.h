// The bottom line of the screen: the keys that act in the dialog, box or
// help window on top, and what each does there ("Enter Start", "Esc
// Cancel").
#pragma once

#include <string>
#include <vector>

#include "dialog/window.h"

namespace qrz {

struct KeyHint {
  std::string key;
  std::string action;
};

// The command id of the Help button of every dialog, which F1 presses.
inline constexpr int kHelpCommand = 110;

// The keys that act in `dialog` now.
std::vector<KeyHint> keyHints(HWND dialog);

// The keys that act while the help window is open, which takes them all;
// `scrolls` when its text is longer than the window.
std::vector<KeyHint> helpKeyHints(bool scrolls);

}  // namespace qrz
