// Shows one of the five dialogs, or a message box alone, on the terminal
// host, with a stand-in procedure that fills the controls as the wizard
// would; for the terminal tests, the screen captures of the README and a
// look by hand:
//
//   dialog_demo [--text TEXT] [--gate FILE] LOG WHAT [HELPFILE]
//
// WHAT is a template number (600, 100, 200, 400, 500) or a box: info,
// question, diskspace. --text gives the directory shown in 100 and 200,
// or the message of info. With --gate, Start in 400 works (under the wait
// cursor) until FILE exists before it shows the disk-space box.
//
// LOG receives "started", every command the procedure receives as
// "command ID CODE", the checked buttons of 600 after each command as
// "checked ID ...", the field's text on OK in 100 and 200 as "text ...",
// the selection on OK in 500 as "selected I ...", a box's answer as
// "box ID", and at the end "result N". Cancel asks the exit question,
// Help opens the help topic of the dialog from HELPFILE (a drive path).
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dialog/win_calls.h"
#include "host/terminal_host.h"
#include "setupdlg.h"
#include "shared_ops/dialog_ops.h"

namespace {

using namespace qrz;

std::FILE* logFile = nullptr;
std::string presetText;
std::string gateFile;

void logLine(const std::string& line) {
  std::fprintf(logFile, "%s\n", line.c_str());
  std::fflush(logFile);
}

struct FontSet {
  const char* title;
  const char* description;
};

// Seven font sets, so that the lists scroll; one title too long for the
// drop-down list, one description too long for its box.
const FontSet kFontSets[] = {
    {"Western European",
     "Fonts for the languages of Western Europe:\r\nEnglish, French, German, Spanish,\r\nItalian, Portuguese, "
     "Dutch and the\r\nNordic languages.\r\nSeven faces in four weights each.\r\nAbout 1.2 MB."},
    {"Central European (Latin 2)", "Fonts for Czech, Hungarian, Polish,\r\nSlovak, Slovene and Croatian."},
    {"Cyrillic", "Fonts for Russian, Ukrainian,\r\nBulgarian and Serbian."},
    {"Greek", "Fonts for modern Greek."},
    {"Turkish", "Fonts for Turkish."},
    {"Baltic Rim", "Fonts for Estonian, Latvian and\r\nLithuanian."},
    {"Symbols and Dingbats", "Mathematical symbols, arrows and\r\nornaments."},
};

void logCommand(WPARAM wParam) {
  logLine("command " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
}

void logChecked(HWND dialog) {
  std::string line = "checked";
  for (int id : {IDC_PERSONAL, IDC_USER, IDC_SHARED, IDC_COPY, IDC_COMPLETE, IDC_UPDATE}) {
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) line += " " + std::to_string(id);
  }
  logLine(line);
}

void openDialog(HWND dialog, int templateId) {
  SetWindowText(dialog, session().windowTitle.get());
  session().helpContext = templateId;
}

void endWithConfirmation(HWND dialog) {
  if (confirmExit(dialog) == 1) {
    closeHelp(dialog);
    EndDialog(dialog, 0);
  }
}

// Cancel and Help, as every dialog has them; true when the command was one.
bool commonCommand(HWND dialog, unsigned id) {
  if (id == IDC_CANCEL) {
    endWithConfirmation(dialog);
    return true;
  }
  if (id == IDC_HELPBUTTON) {
    showHelp(dialog);
    return true;
  }
  return false;
}

INT_PTR setupTypeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    centerDialog(dialog);
    openDialog(dialog, IDD_SETUPTYPE);
    SendDlgItemMessage(dialog, IDC_COMPLETE, BM_SETCHECK, BST_CHECKED, 0);
    SendDlgItemMessage(dialog, IDC_PERSONAL, BM_SETCHECK, BST_CHECKED, 0);
    SetFocus(GetDlgItem(dialog, IDC_PERSONAL));
    return 0;
  }
  if (message != WM_COMMAND) return 0;
  const unsigned id = LOWORD(wParam);
  logCommand(wParam);
  // The Copy rule, shortly: Copy forces Complete and disables Update.
  if (id == IDC_COPY) CheckRadioButton(dialog, IDC_COMPLETE, IDC_UPDATE, IDC_COMPLETE);
  if (id >= IDC_SHARED && id <= IDC_PERSONAL) EnableWindow(GetDlgItem(dialog, IDC_UPDATE), id == IDC_COPY ? 0 : 1);
  logChecked(dialog);
  if (id == IDC_OK) {
    // As the confirmation's Start does: a message while the wait cursor is up.
    const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    showMessage(dialog, "Please make sure that you copy to an empty directory.");
    SetCursor(previous);
    closeHelp(dialog);
    EndDialog(dialog, 1);
    return 1;
  }
  commonCommand(dialog, id);
  return 1;
}

INT_PTR directoryProc(HWND dialog, UINT message, WPARAM wParam, int templateId, int fieldId) {
  if (message == WM_INITDIALOG) {
    centerDialog(dialog);
    openDialog(dialog, templateId);
    if (templateId == IDD_HOMEDIR) {
      SetDlgItemText(dialog, IDC_HOMEPROMPT, "Please specify the home directory for Quorix/NT:");
    } else {
      SetDlgItemText(dialog, IDC_HOMEDIR, "c:\\quorix");
    }
    const std::string text =
        presetText.empty() ? (templateId == IDD_HOMEDIR ? "c:\\quorix" : "c:\\quorix\\user") : presetText;
    SetDlgItemText(dialog, fieldId, text.c_str());
    SendDlgItemMessage(dialog, fieldId, EM_SETSEL, 0, -1);
    SetFocus(GetDlgItem(dialog, fieldId));
    return 0;
  }
  if (message != WM_COMMAND) return 0;
  const unsigned id = LOWORD(wParam);
  logCommand(wParam);
  if (id == static_cast<unsigned>(fieldId) && HIWORD(wParam) == EN_SETFOCUS) {
    SendDlgItemMessage(dialog, fieldId, EM_SETSEL, 0, -1);
  } else if (id == IDC_OK) {
    char text[128];
    GetDlgItemText(dialog, fieldId, text, sizeof text);
    logLine(std::string("text ") + text);
    closeHelp(dialog);
    EndDialog(dialog, 1);
  } else {
    commonCommand(dialog, id);
  }
  return 1;
}

INT_PTR homeDirectoryProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return directoryProc(dialog, message, wParam, IDD_HOMEDIR, IDC_HOMEDIR);
}

INT_PTR userDirectoryProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return directoryProc(dialog, message, wParam, IDD_USERDIR, IDC_USERDIR);
}

std::string diskSpaceText() {
  char needed[256];
  char advice[256];
  LoadString(nullptr, IDS_DISKSPACENEEDED, needed, sizeof needed);
  LoadString(nullptr, IDS_DISKSPACEADVICE, advice, sizeof advice);
  char text[512];
  std::snprintf(text, sizeof text, (std::string(needed) + advice).c_str(), 5230, 1210);
  return text;
}

// Start, as the real one runs: busy, then the disk-space box.
void start(HWND dialog) {
  const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  while (!gateFile.empty() && ::access(gateFile.c_str(), F_OK) != 0) ::usleep(20000);
  const int answer = MessageBox(dialog, diskSpaceText().c_str(), session().windowTitle.get(), MB_ABORTRETRYIGNORE);
  SetCursor(previous);
  logLine("box " + std::to_string(answer));
  closeHelp(dialog);
  EndDialog(dialog, answer == IDABORT ? 0 : 1);
}

INT_PTR confirmationProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    openDialog(dialog, IDD_CONFIRM);
    SetDlgItemText(dialog, IDC_SETUPTYPE, "Personal");
    SetDlgItemText(dialog, IDC_INSTALLKIND, "Complete");
    for (const FontSet& font : kFontSets) {
      SendDlgItemMessage(dialog, IDC_FONTCOMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(font.title));
    }
    SendDlgItemMessage(dialog, IDC_FONTCOMBO, CB_SETCURSEL, 0, 0);
    SetDlgItemText(dialog, IDC_HOMEDIR, "c:\\quorix");
    SetDlgItemText(dialog, IDC_USERDIR, "c:\\quorix\\user");
    SetFocus(GetDlgItem(dialog, IDC_OK));
    centerDialog(dialog);
    return 0;
  }
  if (message != WM_COMMAND) return 0;
  const unsigned id = LOWORD(wParam);
  logCommand(wParam);
  if (id == IDC_OK) {
    start(dialog);
  } else if (id == IDC_RETRY) {
    closeHelp(dialog);
    EndDialog(dialog, 1);
  } else {
    commonCommand(dialog, id);
  }
  return 1;
}

void showDescription(HWND dialog) {
  const LRESULT index = SendDlgItemMessage(dialog, IDC_FONTLIST, LB_GETCARETINDEX, 0, 0);
  if (index < 0 || index >= static_cast<LRESULT>(std::size(kFontSets))) return;
  SetDlgItemText(dialog, IDC_FONTDESCRIPTION, kFontSets[index].description);
}

INT_PTR fontProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    openDialog(dialog, IDD_FONTS);
    SendDlgItemMessage(dialog, IDC_FONTLIST, WM_SETREDRAW, 0, 0);
    for (const FontSet& font : kFontSets) {
      SendDlgItemMessage(dialog, IDC_FONTLIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(font.title));
    }
    SendDlgItemMessage(dialog, IDC_FONTLIST, WM_SETREDRAW, 1, 0);
    SetDlgItemText(dialog, IDC_FONTDESCRIPTION, kFontSets[0].description);
    SetFocus(GetDlgItem(dialog, IDC_FONTLIST));
    centerDialog(dialog);
    installEditFilter(dialog, IDC_FONTDESCRIPTION);
    return 0;
  }
  if (message != WM_COMMAND) return 0;
  const unsigned id = LOWORD(wParam);
  logCommand(wParam);
  if (id == IDC_FONTLIST) {
    showDescription(dialog);
  } else if (id == IDC_OK) {
    int indexes[16];
    const LRESULT count =
        SendDlgItemMessage(dialog, IDC_FONTLIST, LB_GETSELITEMS, 16, reinterpret_cast<LPARAM>(indexes));
    std::string line = "selected";
    for (LRESULT i = 0; i < count; ++i) line += " " + std::to_string(indexes[i]);
    logLine(line);
    closeHelp(dialog);
    EndDialog(dialog, 1);
  } else {
    commonCommand(dialog, id);
  }
  return 1;
}

INT_PTR showBox(const std::string& what) {
  const char* title = session().windowTitle.get();
  int answer = 0;
  if (what == "info") {
    answer = showMessage(
        nullptr, presetText.empty() ? "Please make sure that you copy to an empty directory." : presetText.c_str());
  } else if (what == "question") {
    answer = MessageBox(nullptr,
                        "Would you like to perform an installation that can be shared by all users who have not "
                        "yet performed a Personal/User installation on this machine?",
                        title, MB_YESNO | MB_ICONQUESTION);
  } else {
    answer = MessageBox(nullptr, diskSpaceText().c_str(), title, MB_ABORTRETRYIGNORE);
  }
  logLine("box " + std::to_string(answer));
  return answer;
}

INT_PTR show(const std::string& what) {
  if (what == "600") return runDialog(IDD_SETUPTYPE, setupTypeProc);
  if (what == "100") return runDialog(IDD_HOMEDIR, homeDirectoryProc);
  if (what == "200") return runDialog(IDD_USERDIR, userDirectoryProc);
  if (what == "400") return runDialog(IDD_CONFIRM, confirmationProc);
  if (what == "500") return runDialog(IDD_FONTS, fontProc);
  return showBox(what);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  while (args.size() >= 2 && (args[0] == "--text" || args[0] == "--gate")) {
    (args[0] == "--text" ? presetText : gateFile) = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  const std::vector<std::string> kinds = {"600", "100", "200", "400", "500", "info", "question", "diskspace"};
  if (args.size() < 2 || std::find(kinds.begin(), kinds.end(), args[1]) == kinds.end()) {
    std::fprintf(stderr, "usage: dialog_demo [--text TEXT] [--gate FILE] LOG WHAT [HELPFILE]\n");
    return 2;
  }
  logFile = std::fopen(args[0].c_str(), "w");
  if (logFile == nullptr) return 2;
  session().windowTitle = duplicateText(nullptr, "Quorix/NT 4.0 - Setup");
  session().helpFilePath.assign(args.size() > 2 ? args[2].c_str() : "C:\\setup.hlp");
  session().editFilterProc = editFilter;
  TerminalHost host;
  if (!host.start()) {
    std::fprintf(stderr, "dialog_demo: no terminal\n");
    std::fclose(logFile);
    return 2;
  }
  setDialogHost(&host);
  logLine("started");
  const INT_PTR result = show(args[1]);
  host.stop();
  setDialogHost(nullptr);
  logLine("result " + std::to_string(result));
  std::fclose(logFile);
  return 0;
}
