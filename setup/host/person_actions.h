// What a person does to a dialog, done so that the dialog's procedure sees
// the same messages as from the keyboard and mouse: typing a field's text
// anew, choosing list entries, clicking. On the model through its dialog
// manager; on USER32 with the messages of the real controls.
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

// Delivers what the dialog's procedure posted to itself meanwhile: the
// model's queue is the dialog's own; USER32's loop delivers them itself.
void deliverPostedMessages(HWND dialog);

}  // namespace qrz
