#include "directory_field.h"

#include <vector>

#include "session/setup_session.h"
#include "setupdlg.h"
#include "shared_ops/dialog_ops.h"
#include "text_compare.h"

namespace qrz {

void removeFieldLimit(HWND dialog, int field) { SendDlgItemMessage(dialog, field, EM_LIMITTEXT, 0, 0); }

void focusDirectoryField(HWND dialog, int field) {
  SendDlgItemMessage(dialog, field, EM_SETSEL, 0, -1);
  SetFocus(GetDlgItem(dialog, field));
}

bool readDirectoryEntry(HWND dialog, int field, std::size_t longest, std::string& entry) {
  const int length = GetWindowTextLength(GetDlgItem(dialog, field));
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
  GetDlgItemText(dialog, field, text.data(), static_cast<int>(text.size()));
  entry = text.data();
  if (entry.size() <= longest) return true;
  SetupSession& s = session();
  s.scratchText.format("'%s' is too long !", entry.c_str());
  showMessage(dialog, s.scratchText.c_str());
  focusDirectoryField(dialog, field);
  return false;
}

bool refuseSourceDirectory(HWND dialog, const char* shownForm) {
  if (!sameTextIgnoringCase(session().sourceDir.view(), shownForm)) return false;
  showMessage(dialog, "Please do not install to source directory!");
  return true;
}

bool handleSharedCommand(HWND dialog, int field, WPARAM command) {
  const int id = static_cast<int>(LOWORD(command));
  if (id == field) {
    if (HIWORD(command) == EN_SETFOCUS) SendDlgItemMessage(dialog, field, EM_SETSEL, 0, -1);
    return true;
  }
  if (id == IDCANCEL) {
    if (confirmExit(dialog) == 1) {
      EndDialog(dialog, 0);
      closeHelp(dialog);
    }
    return true;
  }
  if (id == IDC_HELPBUTTON) {
    showHelp(dialog);
    return true;
  }
  return false;
}

}  // namespace qrz
