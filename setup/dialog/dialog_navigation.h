// Which control the keyboard goes to next: tab stops in template order,
// groups that run from one WS_GROUP control to the next, and the checked
// button of a radio group.
#pragma once

#include <vector>

#include "window.h"

namespace qrz {

// Visible, enabled, and of a kind that takes the focus (not a static text
// or group box).
bool canTakeFocus(HWND control);

// The next (or previous) tab stop after `from`, wrapping around; `from`
// itself when there is no other. `from` may be null: then the first.
HWND nextTabItem(HWND dialog, HWND from, bool backwards);

// Where the focus goes when the dialog itself is given it: the first tab
// stop, else the first control that can take the focus; null for none.
HWND firstFocusItem(HWND dialog);

// The members of the group `control` belongs to, in template order.
std::vector<HWND> groupMembers(HWND control);

// The next (or previous) member of the group of `from` that can take the
// focus, wrapping around within the group.
HWND nextGroupItem(HWND from, bool backwards);

// The checked radio button of the group of `radio`, or `radio` itself.
HWND checkedInGroup(HWND radio);

}  // namespace qrz
