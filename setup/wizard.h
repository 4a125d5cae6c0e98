// The wizard driver: passes of the five dialogs in their fixed order, the
// shared-installation question, the Copy path and Retry.
#pragma once

#include "dialog/win_types.h"

namespace qrz {

// 1 when every dialog was completed and the final copy succeeded; 0 when
// the person cancelled or a step failed.
int runWizard(HWND mainWindow);

// The procedures the wizard runs, one per template; replaceable so that
// the driver can be tried with stand-ins.
struct WizardDialogs {
  DLGPROC setupType = nullptr;      // 600
  DLGPROC homeDirectory = nullptr;  // 100
  DLGPROC userDirectory = nullptr;  // 200
  DLGPROC fontSelection = nullptr;  // 500
  DLGPROC confirmation = nullptr;   // 400
};

// The program's own dialogs.
WizardDialogs programDialogs();
// nullptr: back to the program's own.
void setWizardDialogs(const WizardDialogs* dialogs);

}  // namespace qrz
