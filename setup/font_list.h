// The font sets the font dialog offers, and those it comes up with
// selected: the whole catalogue for a setup with a home part, the sets the
// home installation holds for a User setup; on an Update, the sets of the
// earlier installation.
#pragma once

#include "dialog/win_types.h"
#include "session/setup_session.h"

namespace qrz {

// Reads FONTSDOVECTOR of the home install.ini (silently), decides whether
// the font dialog is shown in this pass (askFonts) and builds
// installedFontList; activeFontList then points at it. A pass that skips
// the dialog starts from an empty selection.
void loadHomeFontList();

// Fills list 505 of `dialog` for the setup type and, on an Update,
// selects the font sets of the earlier installation.
void fillFontList(HWND dialog);

// The preselection of a User Update into userFontsVector: the misc letter,
// then the letter of each font set that the registry value USERFONTS names.
void readUserFontsPreselection(HWND dialog);

// The font set at `position` of the selection (0 up to selectedFontCount),
// from the list the indexes belong to; nullptr where there is none.
const FontEntry* selectedFont(int position);

}  // namespace qrz
