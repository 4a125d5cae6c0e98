// Dialog 100: the home directory, or for Copy the directory that receives
// the image of the setup disks. OK takes it only as a full path on a fixed
// or remote drive, not the source directory, passed by the version check
// (every type but Copy) and existing or made (every type but User).
#include "directories.h"
#include "directory_field.h"
#include "dialog/win_calls.h"
#include "dialogs.h"
#include "registry_lookup.h"
#include "session/setup_session.h"
#include "setupdlg.h"
#include "shared_ops/dialog_ops.h"
#include "text_compare.h"
#include "version_check.h"

namespace qrz {

namespace {

// The home directory stays short enough that every path built under it
// fits the second stage's buffers.
constexpr std::size_t kLongestHomeDir = 40;
constexpr const char* kCopyDirectory = "c:\\qrzimage";

void initialise(HWND dialog) {
  SetupSession& s = session();
  SetWindowText(dialog, s.windowTitle.get());
  s.helpContext = IDD_HOMEDIR;
  const char* prompt = "Please specify the home directory for Quorix/NT:";
  if (s.setupType == SetupType::Copy) {
    s.homeDir.assign(kCopyDirectory);
    prompt = "Please specify the directory to copy files to:";
  } else if (readRegistryValue(dialog, "HOMEDIR", s.homeDir) == 0) {
    s.homeDir.assign(s.defaultHomeDir.view());
  }
  removeFieldLimit(dialog, IDC_HOMEDIR);
  showDirectory(dialog, IDC_HOMEDIR, s.homeIsRoot, s.homeRootText, s.homeDir);
  SetDlgItemText(dialog, IDC_HOMEPROMPT, prompt);
  focusDirectoryField(dialog, IDC_HOMEDIR);
}

// The steps run in this order, so a refusal by the version check or the
// directory creation leaves every home field set from the refused entry.
bool accept(HWND dialog) {
  SetupSession& s = session();
  if (!takeDirectoryEntry(dialog, IDC_HOMEDIR, kLongestHomeDir, s.homeDir, s.homeIsRoot, s.homeRootText)) return false;
  s.homeDriveNumber = static_cast<std::int16_t>(asciiLower(s.homeDir[0]) - 'a' + 1);
  s.homeIniPath.format("%s\\%s", s.homeDir.c_str(), "install.ini");
  if (s.copyMode == 0 && !checkVersionCompatibility()) return false;
  // A User setup builds on an installation that must already be there.
  if ((s.installsHome == 1 || s.copyMode == 1) && !ensureDirectory(s.homeDir.c_str())) {
    focusDirectoryField(dialog, IDC_HOMEDIR);
    return false;
  }
  return true;
}

}  // namespace

INT_PTR CALLBACK HomeDirectoryDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  return directoryDialogMessage(dialog, message, wParam, IDC_HOMEDIR, initialise, accept);
}

}  // namespace qrz
