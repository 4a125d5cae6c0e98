// A window of the dialog model: a dialog or one of its controls, with the
// state its window procedure keeps. Nothing here draws or reads the
// keyboard; hosts show these states and feed input through the dialog
// manager.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "win_types.h"

namespace qrz {

enum class WindowClass { Dialog, Button, Static, Edit, ListBox, ComboBox };

// Edit controls. The caret is at selEnd; the selection is the range
// between selStart and selEnd in either order.
struct EditState {
  std::size_t selStart = 0;
  std::size_t selEnd = 0;
  std::size_t firstColumn = 0;  // horizontal scrolling of a single-line edit
  std::size_t firstLine = 0;    // vertical scrolling of a multi-line edit
  std::size_t limit = 30000;    // the default limit of an edit control
  int visibleColumns = 0;       // set from the control's width; a host may refine it
  int visibleRows = 0;
};

// List boxes and the list of a combo box.
struct ListState {
  std::vector<std::string> items;
  std::vector<bool> selected;  // multiple-selection list boxes
  int caret = 0;               // the entry that has the focus
  int current = -1;            // combo box: the chosen entry
  int top = 0;                 // first entry on show
  int visibleRows = 0;
  bool dropped = false;        // combo box: the list is open
  bool redraw = true;          // WM_SETREDRAW
};

struct PostedMessage {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

// What only a dialog has: its procedure, controls, focus, posted messages,
// its end, and its place on the screen in host units.
struct DialogState {
  int templateId = 0;
  DLGPROC procedure = nullptr;
  std::vector<std::unique_ptr<Window>> controls;
  HWND focus = nullptr;
  bool ended = false;
  INT_PTR result = 0;
  std::deque<PostedMessage> posted;
  int left = 0;
  int top = 0;
  bool placed = false;  // set by SetWindowPos; a host places an unplaced dialog itself
};

struct Window {
  WindowClass kind = WindowClass::Static;
  int id = 0;
  std::uint32_t style = 0;
  int x = 0;  // dialog units, from the dialog's client area (controls)
  int y = 0;
  int cx = 0;
  int cy = 0;
  std::string text;
  bool enabled = true;
  bool visible = true;
  HWND parent = nullptr;  // the dialog of a control, the owner of a dialog
  WNDPROC procedure = nullptr;
  int check = 0;  // buttons: BST_CHECKED or BST_UNCHECKED
  EditState edit;
  ListState list;
  std::unique_ptr<DialogState> dialog;  // dialogs only

  bool isDialog() const { return kind == WindowClass::Dialog; }
  std::uint32_t buttonType() const { return style & BS_TYPEMASK; }
  bool isPushButton() const {
    return kind == WindowClass::Button && (buttonType() == BS_PUSHBUTTON || buttonType() == BS_DEFPUSHBUTTON);
  }
  bool isRadioButton() const {
    return kind == WindowClass::Button && (buttonType() == BS_AUTORADIOBUTTON || buttonType() == BS_RADIOBUTTON);
  }
  bool isGroupBox() const { return kind == WindowClass::Button && buttonType() == BS_GROUPBOX; }
  bool isMultiLineEdit() const { return kind == WindowClass::Edit && (style & ES_MULTILINE) != 0; }
};

// The dialog a window belongs to: itself for a dialog.
HWND dialogOf(HWND window);

}  // namespace qrz
