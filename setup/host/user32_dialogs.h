// What the Windows build's dialogs and message boxes share with those that
// read and drive them on USER32: the property that names a dialog's
// template, and the watch of message boxes.
#pragma once

#include "dialog/win_types.h"

namespace qrz {

// The window property in which runDialog keeps the template id of each
// dialog it makes; a message box has none.
inline constexpr const char* kTemplateProperty = "QrzDialogTemplate";

// The box's static text control: USER32 makes it from a 16-bit template.
inline constexpr int kBoxTextId = 0xFFFF;

// Watches the thread's message boxes for the current host (a CBT hook):
// each box, once its initialisation is done, goes to the host's boxShown;
// the button that ends it to boxAnswered. On while a host is set.
void watchMessageBoxes(bool on);

}  // namespace qrz
