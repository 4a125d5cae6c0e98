/*
 * Runs passes of dialogs while the session's wizardRestart is nonzero, then copies the
 * second-stage files. The session carries the state: a pass first resets its flags, and what the
 * session holds after one dialog decides which step follows. Callers must enter runWizard with
 * wizardRestart nonzero, since otherwise no dialog is shown and the copy starts at once.
 */
#include "wizard.h"

#include "dialog/win_calls.h"
#include "dialogs.h"
#include "run_flow.h"
#include "session/setup_session.h"
#include "setupdlg.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

namespace {

WizardDialogs replacement;
bool replaced = false;

const WizardDialogs& dialogs() {
  static const WizardDialogs own = programDialogs();
  return replaced ? replacement : own;
}

constexpr const char* kSharedQuestion =
    "Would you like to perform an installation that can be shared by all users who have not yet performed a "
    "Personal/User installation on this machine?";

// Asked of an administrator whose setup installs a user part; 0 on Cancel.
int askSharedInstallation(HWND mainWindow) {
  SetupSession& s = session();
  const int answer = MessageBox(mainWindow, kSharedQuestion, s.windowTitle.get(),
                                MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION | MB_TASKMODAL);
  // No and Cancel both store 0 here; only the return value tells them apart.
  s.sharedForAllUsers = answer == IDYES ? 1 : 0;
  return answer == IDCANCEL ? 0 : 1;
}

void startPass() {
  SetupSession& s = session();
  // Cleared before the dialogs run, so another pass follows only if something during this one sets
  // it again.
  s.wizardRestart = 0;
  s.copyMode = 0;
  s.askFonts = 1;
}

// One pass: 1 when it ended the way a new pass (or the end) follows from,
// 0 when the wizard is to stop with 0.
int runPass(HWND mainWindow) {
  SetupSession& s = session();
  int result = static_cast<int>(runDialog(IDD_SETUPTYPE, dialogs().setupType));
  if (result == 1 && s.isAdministrator == 1 && s.installsUser == 1) result = askSharedInstallation(mainWindow);
  if (result == 1) {
    result = static_cast<int>(runDialog(IDD_HOMEDIR, dialogs().homeDirectory));
    if (result == 1 && s.copyMode == 1) result = confirmImageCopy(mainWindow);
  }
  // startPass set copyMode to 0, so a 1 here was set during this pass, and the user, font and
  // confirmation dialogs are skipped.
  if (result == 0 || s.copyMode == 1) return result;
  if (s.installsUser == 1 && runDialog(IDD_USERDIR, dialogs().userDirectory) == 0) return 0;
  if (s.askFonts == 1 && runDialog(IDD_FONTS, dialogs().fontSelection) == 0) return 0;
  return static_cast<int>(runDialog(IDD_CONFIRM, dialogs().confirmation));
}

}  // namespace

WizardDialogs programDialogs() {
  return {SetupTypeDialog, HomeDirectoryDialog, UserDirectoryDialog, FontSelectionDialog, ConfirmationDialog};
}

void setWizardDialogs(const WizardDialogs* dialogs) {
  replaced = dialogs != nullptr;
  // The set is copied whole, so the caller's struct need not outlive the call, and a null member
  // is not filled in from the program's own.
  if (replaced) replacement = *dialogs;
}

int runWizard(HWND mainWindow) {
  SetupSession& s = session();
  int result = 1;
  while (s.wizardRestart != 0) {
    startPass();
    result = runPass(mainWindow);
    // A 0 ends the loop even if wizardRestart was set again, and the copy below is then skipped.
    if (result == 0) break;
  }
  const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  if (result == 1) result = copySecondStageFiles(mainWindow);
  SetCursor(previous);
  return result;
}

}  // namespace qrz
