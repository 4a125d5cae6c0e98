// The bottom line of the screen: the keys that act in the dialog or box
// on top, and what each does there ("Enter Start", "Esc Cancel").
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

// The keys that act in `dialog` now; `helpOpen` when the help pane is on
// show (F1 then closes it).
std::vector<KeyHint> keyHints(HWND dialog, bool helpOpen);

}  // namespace qrz
