/*
 * Runs the dialogs that ask for a directory: directoryDialogMessage passes opening and OK to the
 * caller's two functions, and other commands to handleOtherCommand. takeDirectoryEntry reads the
 * edit field and checks the entry in a fixed order: length, then form and drive, then the source
 * directory. The last check needs the trimmed text and the root flag that the steps before it
 * produce.
 */
#include "directory_field.h"

#include <vector>

#include "dialog/win_calls.h"
#include "directories.h"
#include "session/setup_session.h"
#include "setupdlg.h"
#include "shared_ops/dialog_ops.h"
#include "text_compare.h"

namespace qrz {

namespace {

// The field's whole text, however long.
std::string fieldText(HWND dialog, int field) {
  // One byte more than the length holds the closing null, so "c:\qrz" gets a buffer of 7. An empty
  // field still gets 1 byte and yields an empty string.
  const int length = GetWindowTextLength(GetDlgItem(dialog, field));
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
  GetDlgItemText(dialog, field, text.data(), static_cast<int>(text.size()));
  return text.data();
}

void refuseTooLong(HWND dialog, int field, const std::string& entry) {
  SetupSession& s = session();
  s.scratchText.format("'%s' is too long !", entry.c_str());
  showMessage(dialog, s.scratchText.c_str());
  focusDirectoryField(dialog, field);
}

// The directory in the form it is shown and compared in, against the
// source directory's, letters A to Z without regard to case.
bool refuseSourceDirectory(HWND dialog, const char* shownForm) {
  if (!sameTextIgnoringCase(session().sourceDir.view(), shownForm)) return false;
  showMessage(dialog, "Please do not install to source directory!");
  return true;
}

bool handleOtherCommand(HWND dialog, int field, WPARAM command) {
  const int id = static_cast<int>(LOWORD(command));
  if (id == field) {
    // The field's other notifications, such as a change of its text, count as handled and do
    // nothing.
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

}  // namespace

void showDirectory(HWND dialog, int field, int isRoot, const FixedText<8>& rootText, const FixedText<65>& directory) {
  SetDlgItemText(dialog, field, isRoot == 1 ? rootText.c_str() : directory.c_str());
}

// A limit of 0 makes the edit control fall back to its own maximum.
void removeFieldLimit(HWND dialog, int field) { SendDlgItemMessage(dialog, field, EM_LIMITTEXT, 0, 0); }

void focusDirectoryField(HWND dialog, int field) {
  SendDlgItemMessage(dialog, field, EM_SETSEL, 0, -1);
  SetFocus(GetDlgItem(dialog, field));
}

bool takeDirectoryEntry(HWND dialog, int field, std::size_t longest, FixedText<65>& directory, int& isRoot,
                        FixedText<8>& rootText) {
  std::string entry = fieldText(dialog, field);
  if (entry.size() > longest) {
    refuseTooLong(dialog, field, entry);
    return false;
  }
  // An entry that the next check refuses stays in `directory`; one that is too long leaves the old
  // value in place.
  directory.assign(entry);
  if (!validateFullPath(entry)) {
    focusDirectoryField(dialog, field);
    return false;
  }
  directory.assign(entry);
  // validateFullPath has cut the trailing backslash, so "c:\" arrives here as "c:", with size 2,
  // and rootText gets "c:\" back.
  isRoot = directory.size() == 2 ? 1 : 0;
  if (isRoot == 1) rootText.format("%s\\", directory.c_str());
  return !refuseSourceDirectory(dialog, isRoot == 1 ? rootText.c_str() : directory.c_str());
}

INT_PTR directoryDialogMessage(HWND dialog, UINT message, WPARAM wParam, int field, void (*initialise)(HWND),
                               bool (*accept)(HWND)) {
  if (message == WM_INITDIALOG) {
    centerDialog(dialog);
    initialise(dialog);
    return 0;  // the focus is set
  }
  if (message != WM_COMMAND) return 0;
  if (LOWORD(wParam) == IDOK) {
    // A refusal keeps the dialog open for another entry, yet the command still counts as handled.
    if (accept(dialog)) {
      closeHelp(dialog);
      EndDialog(dialog, 1);
    }
    return 1;
  }
  return handleOtherCommand(dialog, field, wParam) ? 1 : 0;
}

}  // namespace qrz
