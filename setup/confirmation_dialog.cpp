// Dialog 400: the choices made so far, and Start, which checks the disk
// space, puts install.ins in place and writes the configuration.
#include "config_writer.h"
#include "dialog/win_calls.h"
#include "dialog_commands.h"
#include "dialogs.h"
#include "disk_space_check.h"
#include "font_list.h"
#include "script_reader.h"
#include "run_flow.h"
#include "session/setup_session.h"
#include "setupdlg.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

namespace {

// The wait cursor for as long as it lives; the previous one comes back.
class WaitCursor {
 public:
  // SetCursor hands back the cursor it replaces, so this one call both shows the hourglass and
  // saves what the destructor puts back.
  WaitCursor() : previous_(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { SetCursor(previous_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR previous_;
};

const char* setupTypeName(SetupType type) {
  switch (type) {
    case SetupType::Personal: return "Personal";
    case SetupType::Shared: return "Shared";
    case SetupType::User: return "User";
    default: return "";
  }
}

// A selection without an entry or title still adds an empty row, so the combo gets one row per
// selected font set and row 0 exists whenever the count is above 0.
void listSelectedFonts(HWND dialog) {
  const SetupSession& s = session();
  for (int i = 0; i < s.selectedFontCount; ++i) {
    const FontEntry* entry = selectedFont(i);
    const char* title = entry != nullptr && entry->title ? entry->title.get() : "";
    SendDlgItemMessage(dialog, IDC_FONTCOMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
  }
  if (s.selectedFontCount > 0) SendDlgItemMessage(dialog, IDC_FONTCOMBO, CB_SETCURSEL, 0, 0);
}

void openDialog(HWND dialog) {
  SetupSession& s = session();
  SetWindowText(dialog, s.windowTitle.get());
  s.helpContext = IDD_CONFIRM;
  if (s.setupType == SetupType::Shared) {
    SetDlgItemText(dialog, IDC_HOMEPROMPT, "Shared Directory:");
    SetDlgItemText(dialog, IDC_USERLABEL, "");
  }
  SetDlgItemText(dialog, IDC_SETUPTYPE, setupTypeName(s.setupType));
  SetDlgItemText(dialog, IDC_INSTALLKIND, s.installKind == InstallKind::Update ? "Update" : "Complete");
  listSelectedFonts(dialog);
  // For the home and user directories alike, a root is shown from its own text instead of the
  // stored path.
  SetDlgItemText(dialog, IDC_HOMEDIR, s.homeIsRoot == 1 ? s.homeRootText.c_str() : s.homeDir.c_str());
  if (s.installsUser == 1) {
    SetDlgItemText(dialog, IDC_USERDIR, s.userIsRoot == 1 ? s.userRootText.c_str() : s.userDir.c_str());
  }
  SetFocus(GetDlgItem(dialog, IDC_OK));
  centerDialog(dialog);
}

// Start: 1 when the configuration is written and the dialog may end.
int startInstallation(HWND dialog) {
  // Lives until the function returns, so every early return below also restores the cursor.
  const WaitCursor wait;
  SetupSession& s = session();
  if (readComponents() == 0) return 0;
  if (s.installsHome == 1 && holdHomeDirectory(dialog) == 0) return 0;
  // Space is checked only for a Complete installation with a home part; an Update or a user-only
  // setup goes straight on.
  if (s.installsHome == 1 && s.installKind == InstallKind::Complete && checkDiskSpace(dialog) == 0) return 0;
  // Must come before writeConfiguration, which writes its keys into the file at homeIniPath;
  // copying afterwards would overwrite them. The two calls take the paths in opposite order.
  if (s.copyScriptToHome == 1 && copyFile(dialog, s.homeIniPath.c_str(), s.scriptPathBuffer.c_str()) == 0) {
    reportFailedCopy(dialog, s.scriptPathBuffer.c_str(), s.homeIniPath.c_str(), false);
    return 0;
  }
  return writeConfiguration(dialog);
}

}  // namespace

INT_PTR CALLBACK ConfirmationDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  if (message == WM_INITDIALOG) {
    openDialog(dialog);
    // 0 tells the dialog manager to leave the focus where openDialog put it, on IDC_OK.
    return 0;
  }
  if (message != WM_COMMAND) return 0;
  switch (LOWORD(wParam)) {
    case IDC_OK:
      // After a failed step the dialog stays open, and Start can be pressed again.
      if (startInstallation(dialog) == 1) closeDialog(dialog, 1);
      return 1;
    case IDC_RETRY:
      // Both buttons close with result 1, so this flag, set before closing, is what tells a
      // restart from a finished Start.
      session().wizardRestart = 1;
      closeDialog(dialog, 1);
      return 1;
    default:
      return runSharedCommand(dialog, LOWORD(wParam)) ? 1 : 0;
  }
}

}  // namespace qrz
