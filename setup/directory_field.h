// What the home and user directory dialogs share: the edit field that
// shows a directory (in its root form for a bare drive), takes an entry of
// any length and selects its whole text whenever it gets the focus; the
// length and source directory refusals; Cancel and Help.
#pragma once

#include <cstddef>
#include <string>

#include "dialog/win_calls.h"
#include "dialog/win_types.h"
#include "session/fixed_text.h"

namespace qrz {

// Shows `directory` in the field, or `rootText` when `isRoot` is 1.
template <std::size_t N, std::size_t M>
void showDirectory(HWND dialog, int field, int isRoot, const FixedText<N>& rootText, const FixedText<M>& directory) {
  SetDlgItemText(dialog, field, isRoot == 1 ? rootText.c_str() : directory.c_str());
}

// 1 and the root form "x:\" when `directory` is a bare drive "x:".
template <std::size_t N, std::size_t M>
void setRootForm(const FixedText<N>& directory, int& isRoot, FixedText<M>& rootText) {
  isRoot = directory.size() == 2 ? 1 : 0;
  if (isRoot == 1) rootText.format("%s\\", directory.c_str());
}

// The field sets no limit of its own: the dialogs apply theirs on OK.
void removeFieldLimit(HWND dialog, int field);
// The field's whole text selected, and the focus in it.
void focusDirectoryField(HWND dialog, int field);

// The field's whole text into `entry`. When it is longer than `longest`:
// "'%s' is too long !", the focus back in the field, and false. The text
// is read whole, so a long entry is refused, never cut to fit and taken.
bool readDirectoryEntry(HWND dialog, int field, std::size_t longest, std::string& entry);

// "Please do not install to source directory!" and true when `shownForm`
// (a directory, in its root form for a bare drive) is the source
// directory, letters A to Z compared without regard to case.
bool refuseSourceDirectory(HWND dialog, const char* shownForm);

// The commands both dialogs answer alike: Cancel after the exit
// confirmation, Help, and the field getting the focus. True when
// `command` was one of them.
bool handleSharedCommand(HWND dialog, int field, WPARAM command);

}  // namespace qrz
