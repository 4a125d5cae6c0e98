// What the home and user directory dialogs share: the edit field that
// shows a directory (in its root form for a bare drive), takes an entry of
// any length and selects its whole text whenever it gets the focus; the
// length and source directory refusals; Cancel and Help.
#pragma once

#include <cstddef>
#include <string>

#include "dialog/win_types.h"
#include "session/fixed_text.h"

namespace qrz {

// Shows `directory` in the field, or `rootText` when `isRoot` is 1.
void showDirectory(HWND dialog, int field, int isRoot, const FixedText<8>& rootText, const FixedText<65>& directory);

// The field sets no limit of its own: the dialogs apply theirs on OK.
void removeFieldLimit(HWND dialog, int field);
// The field's whole text selected, and the focus in it.
void focusDirectoryField(HWND dialog, int field);

// The first steps of both OK handlers. The field's text is read whole, so
// a long entry is refused ("'%s' is too long !"), never cut to fit and
// taken; then it must be a full path on a fixed or remote drive, which
// goes into `directory` without its trailing backslashes, with `isRoot`
// and `rootText` for a bare drive; and it must not be the source
// directory. False after the refusal's message; the focus goes back to
// the field where the refusal says so.
bool takeDirectoryEntry(HWND dialog, int field, std::size_t longest, FixedText<65>& directory, int& isRoot,
                        FixedText<8>& rootText);

// A directory dialog's procedure: `initialise` on opening (after the
// centring), `accept` on OK (which then ends the dialog with 1), Cancel
// after the exit confirmation, Help, and the whole text selected whenever
// the field gets the focus.
INT_PTR directoryDialogMessage(HWND dialog, UINT message, WPARAM wParam, int field, void (*initialise)(HWND),
                               bool (*accept)(HWND));

}  // namespace qrz
