// The configuration writer: the keys of install.ini in the home directory
// and of user.ini in the user directory, and the directories the home part
// needs.
#pragma once

#include "dialog/win_types.h"

namespace qrz {

// 1 when every step succeeded; 0 at the first failed step (after its
// message), with the keys written before it left as they are.
int writeConfiguration(HWND dialog);

// doVector: the server letters for a home part, then for a user part each
// letter of the user components that it does not hold yet.
void buildDoVector();
void mergeUserLetters();

// g3 of install.ins: fontDirPath, and its key in install.ini. 0 when g3 is
// missing (silently) or the write failed.
int writeFontDirectoryKey(HWND dialog);

// The font directory, its misc directory and one per selected font set;
// then FONTSDOVECTOR. 0 at the first directory that cannot be made.
int makeFontDirectories(HWND dialog);

// USERFONTS of user.ini: the misc letter and the selected font sets'
// letters in the order of the selection.
int writeUserFontsKey(HWND dialog);

// One key into section INSTALL or DIRECTORIES of install.ini (homeIniPath),
// or into section INSTALL of user.ini in userDir; 1, or 0 after
// "Error in writing to install.ini." or "Error in writing to user.ini.".
int writeInstallIniKey(HWND dialog, const char* key, const char* value);
int writeDirectoriesKey(HWND dialog, const char* key, const char* value);
int writeUserIniKey(HWND dialog, const char* key, const char* value);

}  // namespace qrz
