// What a dialog shows, read for those that answer, log and record it: the
// template it was made from, its caption, and the text and state of each
// control in template order. The model's windows are read directly; on
// Windows the real windows are asked with their own messages.
#pragma once

#include <string>
#include <vector>

#include "dialog/dialog_host.h"
#include "dialog/win_types.h"

namespace qrz {

struct ControlView {
  int id = 0;
  const char* className = "";  // "button", "edit", "listbox", "combobox" or "static"
  std::string text;
  bool radioButton = false;
  bool checked = false;  // radio buttons
  bool enabled = false;
  bool focused = false;
  bool list = false;     // a list box or a combo box
  std::vector<std::string> items;
  std::vector<int> selected;  // list boxes: the selected entries; combo boxes: the chosen one
};

// The template a dialog of the program was made from; 0 for another window.
int dialogTemplateId(HWND dialog);

// The dialog's size in dialog units, as its template gives it.
ScreenSize dialogUnitsSize(HWND dialog);

// A window's whole text (a dialog's caption).
std::string windowText(HWND window);

std::vector<ControlView> dialogControls(HWND dialog);

// Which entries of a list box are selected, one flag per entry.
std::vector<bool> listSelection(HWND list);

// Whether the dialog's procedure has ended it (EndDialog), though it may
// still be on the screen.
bool dialogHasEnded(HWND dialog);

}  // namespace qrz
