// The look of the screen: what each part is drawn in. On a terminal with
// colours, in the manner of text-mode installers: a blue desk behind the
// dialogs, a grey dialog face with a title bar, fields in cyan, the focus
// in white on red, the default button in blue, disabled controls dim.
// Without colours, or with NO_COLOR set, the focus shows in reverse video
// and everything else in the terminal's own colours.
#pragma once

#include <curses.h>

namespace qrz {

enum class Role {
  Desk,           // the screen behind the dialogs
  Face,           // a dialog's face, frame and texts
  Title,          // the caption line of a dialog
  DefaultButton,  // the button Enter presses
  Focus,          // the control with the focus
  Field,          // the text of edit fields and drop-down lists
  Disabled,       // a control that takes no input
  Help,           // the help window
  HelpTitle,      // its caption
  KeyLine,        // the bottom line that names the keys
  KeyName,        // a key's name on that line
  Busy,           // "Please wait..." on that line
};

// Chooses the look once curses has started: colours when the terminal
// has at least eight and NO_COLOR is not set.
void chooseLook();
bool hasColourLook();

attr_t look(Role role);

}  // namespace qrz
