// Whole installations on the scripted host: the wizard with the program's
// font and confirmation dialogs, and stand-ins for dialogs 600, 100 and 200
// that, on OK, set the session's fields as those dialogs do on an accepted
// OK (the choices come from the test). Also the reading of profile files
// for comparison and the directories below a folder.
#pragma once

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dialog/win_calls.h"
#include "dialogs.h"
#include "directories.h"
#include "font_list.h"
#include "session/setup_session.h"
#include "setupdlg.h"
#include "shared_ops/dialog_ops.h"
#include "support/kit_test.h"
#include "wizard.h"

namespace qrz::testing {

// What one pass of the wizard chooses in dialogs 600, 100 and 200.
struct Choices {
  SetupType type = SetupType::Personal;
  InstallKind kind = InstallKind::Complete;
  std::string homeDir = "c:\\qrz";
  std::string userDir = "c:\\qrz\\usr";
};

// The choices of each pass in turn; the last one holds for any later pass.
// Dialog 600's OK takes the next one, which 100 and 200 then follow.
inline std::vector<Choices> standInPasses{Choices{}};
inline std::size_t standInPass = 0;
inline Choices passChoices;

// Dialog 600's OK.
inline void applySetupType(const Choices& c) {
  SetupSession& s = session();
  s.setupType = c.type;
  s.installKind = c.kind;
  s.isUpdate = c.kind == InstallKind::Update ? 1 : 0;
  s.installsHome = c.type == SetupType::Personal || c.type == SetupType::Shared ? 1 : 0;
  s.installsUser = c.type == SetupType::Personal || c.type == SetupType::User ? 1 : 0;
  s.copyMode = c.type == SetupType::Copy ? 1 : 0;
  s.copyScriptToHome = s.installsHome == 1 && c.kind == InstallKind::Complete ? 1 : 0;
}

// Dialog 100's OK (the version check accepting, as for a kit of the same
// version as the installation).
inline void applyHomeDirectory(const Choices& c) {
  SetupSession& s = session();
  s.homeDir.assign(c.homeDir);
  s.homeIsRoot = c.homeDir.size() == 2 ? 1 : 0;
  s.homeRootText.assign(s.homeIsRoot == 1 ? c.homeDir + "\\" : "");
  s.homeDriveNumber = static_cast<std::int16_t>(std::toupper(static_cast<unsigned char>(c.homeDir[0])) - 'A' + 1);
  s.homeIniPath.format("%s\\install.ini", s.homeDir.c_str());
  if (c.type != SetupType::User) ensureDirectory(c.homeDir);
}

// Dialog 200's OK.
inline void applyUserDirectory(const Choices& c) {
  SetupSession& s = session();
  s.userDir.assign(c.userDir);
  s.userIsRoot = c.userDir.size() == 2 ? 1 : 0;
  s.userRootText.assign(s.userIsRoot == 1 ? c.userDir + "\\" : "");
  ensureDirectory(c.userDir);
  loadHomeFontList();
}

// A stand-in dialog: OK applies the choices, Cancel asks as every dialog does.
template <void (*apply)(const Choices&), bool startsPass>
INT_PTR standInDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  if (message == WM_INITDIALOG) {
    SetWindowText(dialog, session().windowTitle.get());
    return 1;
  }
  if (message != WM_COMMAND) return 0;
  if (LOWORD(wParam) == IDOK) {
    if (startsPass) passChoices = standInPasses[std::min(standInPass++, standInPasses.size() - 1)];
    apply(passChoices);
    EndDialog(dialog, 1);
    return 1;
  }
  if (LOWORD(wParam) == IDCANCEL && confirmExit(dialog) == 1) EndDialog(dialog, 0);
  return 1;
}

// The wizard with the stand-ins in 600, 100 and 200.
inline void useStandIns(const std::vector<Choices>& passes) {
  standInPasses = passes;
  standInPass = 0;
  static const WizardDialogs dialogs{standInDialog<applySetupType, true>,
                                     standInDialog<applyHomeDirectory, false>,
                                     standInDialog<applyUserDirectory, false>, FontSelectionDialog,
                                     ConfirmationDialog};
  setWizardDialogs(&dialogs);
}

// A profile file as "[section]" and "key=value" lines, without blank lines
// and line ends, so two files compare by what they hold.
inline std::string profileLines(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) out += line + "\n";
  }
  return out;
}

// The directories below a host folder, as relative paths with "/".
inline std::set<std::string> directoriesBelow(const std::string& hostFolder) {
  std::set<std::string> found;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(hostFolder, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_directory()) found.insert(std::filesystem::relative(it->path(), hostFolder).generic_string());
  }
  return found;
}

// The fixture: the standard kit at C:\KIT unless a test makes another,
// free space fixed on C: and D: (far more than any kit here needs).
class InstallationTest : public KitTest {
 protected:
  InstallationTest() : diskFree_("QRZ_DISK_FREE", std::string("C=1000000,D=1000000")) {}
  ~InstallationTest() override { standInPasses = {Choices{}}; }

  // The file as profile lines, or "(none)" when it is not there.
  std::string profileOf(const std::string& drivePath) const {
    const std::optional<std::string> text = fileText(drivePath);
    return text ? profileLines(*text) : "(none)";
  }
  // Stand-in 600, 100 and 200 accepted, in that order (or 600 and 100 for
  // a pass without a user part).
  void acceptStandIns(bool userPart = true) {
    host.click(IDOK).click(IDOK);
    if (userPart) host.click(IDOK);
  }

 private:
  platform::testing::ScopedSetting diskFree_;
};

}  // namespace qrz::testing
