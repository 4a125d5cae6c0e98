// Dialog 600: the type of setup (Personal, User, Shared, Copy) and the
// installation kind (Complete, Update), turned on OK into the flags that
// steer the rest of the wizard.
#include "dialog/win_calls.h"
#include "dialogs.h"
#include "session/setup_session.h"
#include "setupdlg.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

namespace {

constexpr int kHelpContext = IDD_SETUPTYPE;

// The kind follows the button that is shown selected, also when the Copy
// rule selects it without a click, so the screen and the flags never
// disagree (Complete shown while an Update runs, for instance).
void chooseKind(InstallKind kind) {
  SetupSession& s = session();
  s.installKind = kind;
  s.isUpdate = kind == InstallKind::Update ? 1 : 0;
}

void selectKindButton(HWND dialog, int button) {
  CheckRadioButton(dialog, IDC_COMPLETE, IDC_UPDATE, button);
  chooseKind(button == IDC_UPDATE ? InstallKind::Update : InstallKind::Complete);
}

// Copy always copies the whole kit: Complete is forced and Update locked
// while Copy is chosen, and the Update choice made before comes back when
// another type is chosen. Each click of Copy saves that choice anew.
void applyCopyRule(HWND dialog) {
  SetupSession& s = session();
  s.copyMode = s.setupType == SetupType::Copy ? 1 : 0;
  if (s.copyMode == 1) {
    s.copyForcedComplete = 1;
    s.savedUpdateChoice = IsDlgButtonChecked(dialog, IDC_UPDATE) == BST_CHECKED ? 1 : 0;
    selectKindButton(dialog, IDC_COMPLETE);
  } else if (s.copyForcedComplete == 1) {
    selectKindButton(dialog, IDC_COMPLETE + s.savedUpdateChoice);
    s.copyForcedComplete = 0;
  }
  EnableWindow(GetDlgItem(dialog, IDC_UPDATE), s.copyMode == 0 ? 1 : 0);
}

void chooseType(HWND dialog, SetupType type) {
  session().setupType = type;
  applyCopyRule(dialog);
}

// Every pass starts from Complete and Personal, or from User alone when the
// kit offers only the User setup.
void initialise(HWND dialog) {
  SetupSession& s = session();
  SetWindowText(dialog, s.windowTitle.get());
  s.helpContext = kHelpContext;
  s.installsUser = 1;
  chooseKind(InstallKind::Complete);
  SendDlgItemMessage(dialog, IDC_COMPLETE, BM_SETCHECK, BST_CHECKED, 0);
  int typeButton = IDC_PERSONAL;
  s.setupType = SetupType::Personal;
  if (s.userInstallOnly != 0) {
    typeButton = IDC_USER;
    s.setupType = SetupType::User;
    for (int other : {IDC_PERSONAL, IDC_SHARED, IDC_COPY}) EnableWindow(GetDlgItem(dialog, other), 0);
  }
  SendDlgItemMessage(dialog, typeButton, BM_SETCHECK, BST_CHECKED, 0);
  SetFocus(GetDlgItem(dialog, typeButton));
  s.installsHome = s.setupType == SetupType::Personal ? 1 : 0;
}

void accept(HWND dialog) {
  SetupSession& s = session();
  s.installsHome = s.setupType == SetupType::Shared || s.setupType == SetupType::Personal ? 1 : 0;
  s.installsUser = s.setupType == SetupType::User || s.setupType == SetupType::Personal ? 1 : 0;
  s.copyScriptToHome = s.installsHome == 1 && s.installKind == InstallKind::Complete ? 1 : 0;
  if (s.copyMode == 1) showMessage(dialog, "Please make sure that you copy to an empty directory.");
  closeHelp(dialog);
  EndDialog(dialog, 1);
}

}  // namespace

INT_PTR CALLBACK SetupTypeDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  if (message == WM_INITDIALOG) {
    centerDialog(dialog);
    initialise(dialog);
    return 0;  // the focus is set
  }
  if (message != WM_COMMAND) return 0;
  // A command from a radio button is a click on it, whatever its code.
  switch (LOWORD(wParam)) {
    case IDC_COMPLETE: chooseKind(InstallKind::Complete); return 1;
    case IDC_UPDATE: chooseKind(InstallKind::Update); return 1;
    case IDC_SHARED: chooseType(dialog, SetupType::Shared); return 1;
    case IDC_COPY: chooseType(dialog, SetupType::Copy); return 1;
    case IDC_USER: chooseType(dialog, SetupType::User); return 1;
    case IDC_PERSONAL: chooseType(dialog, SetupType::Personal); return 1;
    case IDOK: accept(dialog); return 1;
    case IDCANCEL:
      if (confirmExit(dialog) == 1) {
        EndDialog(dialog, 0);
        closeHelp(dialog);
      }
      return 1;
    case IDC_HELPBUTTON: showHelp(dialog); return 1;
    default: return 0;
  }
}

}  // namespace qrz
