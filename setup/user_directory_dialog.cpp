// Dialog 200: the user's own directory, proposed from the registry or under
// the home directory the first time and kept from an earlier pass after
// that. OK takes it only as a full path on a fixed or remote drive, not the
// source directory, existing or made; then the font list is prepared.
#include "directories.h"
#include "directory_field.h"
#include "dialog/win_calls.h"
#include "dialogs.h"
#include "font_list.h"
#include "session/setup_session.h"
#include "setupdlg.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

namespace {

constexpr std::size_t kLongestUserDir = 64;

void initialise(HWND dialog) {
  SetupSession& s = session();
  SetWindowText(dialog, s.windowTitle.get());
  s.helpContext = IDD_USERDIR;
  showDirectory(dialog, IDC_HOMEDIR, s.homeIsRoot, s.homeRootText, s.homeDir);
  if (s.userDir.empty()) loadDefaultUserDir();
  removeFieldLimit(dialog, IDC_USERDIR);
  showDirectory(dialog, IDC_USERDIR, s.userIsRoot, s.userRootText, s.userDir);
  focusDirectoryField(dialog, IDC_USERDIR);
}

bool accept(HWND dialog) {
  SetupSession& s = session();
  if (!takeDirectoryEntry(dialog, IDC_USERDIR, kLongestUserDir, s.userDir, s.userIsRoot, s.userRootText)) return false;
  if (!ensureDirectory(s.userDir.c_str())) {
    focusDirectoryField(dialog, IDC_USERDIR);
    return false;
  }
  loadHomeFontList();  // for the font dialog; what it finds does not matter here
  return true;
}

}  // namespace

INT_PTR CALLBACK UserDirectoryDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  return directoryDialogMessage(dialog, message, wParam, IDC_USERDIR, initialise, accept);
}

}  // namespace qrz
