// Shows the setup type dialog (600) on the terminal host with a stand-in
// procedure, for the terminal test and for a look by hand:
//
//   setup_type_demo LOG [HELPFILE]
//
// Every command the procedure receives goes to LOG as "command ID CODE",
// the checked buttons as "checked ID ..." after each command, and the end
// as "result N". OK shows the empty-directory reminder under the wait
// cursor and ends with 1;
// Cancel asks the exit question; Help opens the help pane with topic 600
// of HELPFILE (a drive path).
#include <cstdio>
#include <string>

#include "dialog/win_calls.h"
#include "host/terminal_host.h"
#include "setupdlg.h"
#include "shared_ops/dialog_ops.h"

namespace {

std::FILE* logFile = nullptr;

void logLine(const std::string& line) {
  std::fprintf(logFile, "%s\n", line.c_str());
  std::fflush(logFile);
}

void logChecked(qrz::HWND dialog) {
  std::string line = "checked";
  for (int id : {IDC_PERSONAL, IDC_USER, IDC_SHARED, IDC_COPY, IDC_COMPLETE, IDC_UPDATE}) {
    if (qrz::IsDlgButtonChecked(dialog, id) == qrz::BST_CHECKED) line += " " + std::to_string(id);
  }
  logLine(line);
}

qrz::INT_PTR demoProc(qrz::HWND dialog, qrz::UINT message, qrz::WPARAM wParam, qrz::LPARAM) {
  using namespace qrz;
  if (message == WM_INITDIALOG) {
    centerDialog(dialog);
    SetWindowText(dialog, session().windowTitle.get());
    session().helpContext = IDD_SETUPTYPE;
    SendDlgItemMessage(dialog, IDC_COMPLETE, BM_SETCHECK, BST_CHECKED, 0);
    SendDlgItemMessage(dialog, IDC_PERSONAL, BM_SETCHECK, BST_CHECKED, 0);
    SetFocus(GetDlgItem(dialog, IDC_PERSONAL));
    return 0;
  }
  if (message != WM_COMMAND) return 0;
  const unsigned id = LOWORD(wParam);
  logLine("command " + std::to_string(id) + " " + std::to_string(HIWORD(wParam)));
  logChecked(dialog);
  if (id == IDC_OK) {
    // As the confirmation's Start does: a message while the wait cursor is up.
    const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    showMessage(dialog, "Please make sure that you copy to an empty directory.");
    SetCursor(previous);
    closeHelp(dialog);
    EndDialog(dialog, 1);
  } else if (id == IDC_CANCEL) {
    if (confirmExit(dialog) == 1) {
      closeHelp(dialog);
      EndDialog(dialog, 0);
    }
  } else if (id == IDC_HELPBUTTON) {
    showHelp(dialog);
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: setup_type_demo LOG [HELPFILE]\n");
    return 2;
  }
  logFile = std::fopen(argv[1], "w");
  if (logFile == nullptr) return 2;
  qrz::session().windowTitle = qrz::duplicateText(nullptr, "Quorix/NT 4.0 - Setup");
  qrz::session().helpFilePath.assign(argc > 2 ? argv[2] : "C:\\setup.hlp");
  qrz::session().editFilterProc = qrz::editFilter;
  qrz::TerminalHost host;
  if (!host.start()) {
    std::fprintf(stderr, "setup_type_demo: no terminal\n");
    return 2;
  }
  qrz::setDialogHost(&host);
  logLine("started");
  const qrz::INT_PTR result = qrz::runDialog(IDD_SETUPTYPE, demoProc);
  host.stop();
  qrz::setDialogHost(nullptr);
  logLine("result " + std::to_string(result));
  std::fclose(logFile);
  return 0;
}
