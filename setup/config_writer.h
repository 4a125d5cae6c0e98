// The configuration writer: the keys of install.ini in the home directory
// and of user.ini in the user directory, and the directories the home part
// needs.
#pragma once

#include "dialog/win_types.h"

namespace qrz {

// 1 when every step succeeded; 0 at the first failed step (after its
// message), with the keys written before it left as they are.
int writeConfiguration(HWND dialog);

}  // namespace qrz
