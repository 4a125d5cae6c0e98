// The font sets a User setup may choose from: those the home installation
// holds, named by the letters of FONTSDOVECTOR in its install.ini.
#pragma once

namespace qrz {

// Reads FONTSDOVECTOR of the home install.ini (silently), decides whether
// the font dialog is shown in this pass (askFonts) and builds
// installedFontList; activeFontList then points at it.
void loadHomeFontList();

}  // namespace qrz
