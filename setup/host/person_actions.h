// What a person does to a dialog, done through the dialog manager so the
// dialog's procedure sees the same messages as from the keyboard and mouse:
// typing a field's text anew, choosing list entries, clicking.
#pragma once

#include <string>
#include <vector>

#include "dialog/win_types.h"

namespace qrz {

// The field gets the focus, its whole text is selected and `text` is typed
// over it, one character at a time (an empty text: Backspace). false when the field cannot take it
// (disabled or hidden).
bool typeAsPerson(HWND dialog, HWND control, const std::string& text);

// A multiple-selection list: each entry whose state differs is clicked; a
// single-selection list: the first entry is clicked; a combo box: the list
// is opened and the entry clicked.
void chooseEntriesAsPerson(HWND control, const std::vector<int>& entries);

// A click of the left button on the control (nothing for a disabled one).
void clickAsPerson(HWND control);

}  // namespace qrz
