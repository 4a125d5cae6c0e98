// The help window of the Windows build: WinHelp cannot read the kit's text
// help file, so setup shows a topic of setup.hlp in a window of its own,
// modeless and owned by the main window: the topic's first line as its
// title, the rest in a read-only multi-line edit control in a fixed-pitch
// font (the file lines its columns up with blanks), and a Contents button.
#pragma once

#include "dialog/dialog_host.h"

namespace qrz {

// Shows the topic, in the window that is open or a new one.
void showHelpWindow(const HelpTopic& topic);
// Destroys the window, if one is open.
void closeHelpWindow();

}  // namespace qrz
