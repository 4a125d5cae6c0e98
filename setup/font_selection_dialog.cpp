// Dialog 500: the font sets to install, each with its description beside
// the list.
#include "dialog/win_calls.h"
#include "dialog_commands.h"
#include "dialogs.h"
#include "font_list.h"
#include "session/setup_session.h"
#include "setupdlg.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

namespace {

// The description of entry `index` of the list on show into edit 306.
void showDescriptionOf(HWND dialog, int index) {
  const FontEntry* entry = (*session().activeFontList)[static_cast<std::size_t>(index)];
  SetDlgItemText(dialog, IDC_FONTDESCRIPTION, entry->description ? entry->description.get() : "");
}

int listCount(HWND dialog) { return static_cast<int>(SendDlgItemMessage(dialog, IDC_FONTLIST, LB_GETCOUNT, 0, 0)); }

// The entry with the caret: the one last clicked or moved to.
void showFontDescription(HWND dialog) {
  const LRESULT caret = SendDlgItemMessage(dialog, IDC_FONTLIST, LB_GETCARETINDEX, 0, 0);
  if (caret == LB_ERR || caret < 0 || caret >= listCount(dialog)) return;
  session().currentFontIndex = static_cast<int>(caret);
  showDescriptionOf(dialog, static_cast<int>(caret));
}

void acceptFontSelection(HWND dialog) {
  SetupSession& s = session();
  // The room of the index array in use; the list never holds more entries.
  const bool user = s.selectedFontIndexes == s.installedSelectionIndexes.data();
  const std::size_t room = user ? s.installedSelectionIndexes.size() : s.catalogueSelectionIndexes.size();
  const LRESULT count = SendDlgItemMessage(dialog, IDC_FONTLIST, LB_GETSELITEMS, room,
                                           reinterpret_cast<LPARAM>(s.selectedFontIndexes));
  s.selectedFontCount = count == LB_ERR ? 0 : static_cast<int>(count);
}

void openDialog(HWND dialog) {
  SetupSession& s = session();
  SetWindowText(dialog, s.windowTitle.get());
  s.helpContext = IDD_FONTS;
  HWND list = GetDlgItem(dialog, IDC_FONTLIST);
  SendMessage(list, WM_SETREDRAW, 0, 0);
  fillFontList(dialog);
  s.currentFontIndex = 0;
  SendMessage(list, WM_SETREDRAW, 1, 0);
  if (listCount(dialog) > 0) showDescriptionOf(dialog, 0);
  SetFocus(list);
  centerDialog(dialog);
  installEditFilter(dialog, IDC_FONTDESCRIPTION);
}

}  // namespace

INT_PTR CALLBACK FontSelectionDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  if (message == WM_INITDIALOG) {
    openDialog(dialog);
    return 0;
  }
  if (message != WM_COMMAND) return 0;
  switch (LOWORD(wParam)) {
    case IDC_OK:
      acceptFontSelection(dialog);
      closeDialog(dialog, 1);
      return 1;
    case IDC_FONTLIST:
      showFontDescription(dialog);
      return 1;
    default:
      return runSharedCommand(dialog, LOWORD(wParam)) ? 1 : 0;
  }
}

}  // namespace qrz
