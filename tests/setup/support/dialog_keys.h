// Keys as a host hands them to the dialog manager, and the focus of a
// dialog by control id, for the dialog tests.
#pragma once

#include "dialog/dialog_manager.h"
#include "dialog/window.h"

namespace qrz::testing {

inline constexpr KeyEvent kTab{VK_TAB, 0, false, false};
inline constexpr KeyEvent kBackTab{VK_TAB, 0, true, false};
inline constexpr KeyEvent kDown{VK_DOWN, 0, false, false};
inline constexpr KeyEvent kUp{VK_UP, 0, false, false};
inline constexpr KeyEvent kEnter{VK_RETURN, 0, false, false};
inline constexpr KeyEvent kEscape{VK_ESCAPE, 0, false, false};
inline constexpr KeyEvent kSpace{VK_SPACE, ' ', false, false};

inline KeyEvent alt(char c) { return KeyEvent{0, c, false, true}; }
inline KeyEvent typed(char c) { return KeyEvent{0, c, false, false}; }

// The id of the control with the focus; 0 for none.
inline int focusedId(HWND dialog) { return dialog->dialog->focus == nullptr ? 0 : dialog->dialog->focus->id; }

}  // namespace qrz::testing
