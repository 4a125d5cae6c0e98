// Key and message sequences on dialogs 600, 500 and 400, as the Windows
// dialog manager answers them: what the dialog's procedure hears, where
// the focus is after each step, and which buttons are checked, which
// disabled and which list entries selected at the end.
//
// The procedures are stand-ins that use the model as the wizard's dialogs
// do: the setup type dialog with its Copy rule, the font selection with a
// preselection, the confirmation with a disk-space message. What a
// procedure hears is taken down before it runs, so a row may name any
// procedure, and the same sequence can run against a real dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialog/win_calls.h"
#include "session/setup_session.h"
#include "setupdlg.h"
#include "shared_ops/dialog_ops.h"
#include "support/dialog_keys.h"
#include "support/scripted_dialog_test.h"

namespace qrz {
namespace {

using namespace qrz::testing;  // keys, focusedId, the fixture

// What the procedure heard, one line per WM_COMMAND: the id, the name of
// the notification and, for a list box, where its caret stood then (what
// the font dialog reads to show a description).
std::vector<std::string>& heard() {
  static std::vector<std::string> lines;
  return lines;
}

std::string notificationName(HWND control, unsigned code) {
  if (control == nullptr) return "command";
  switch (control->kind) {
    case WindowClass::Button:
      if (code == BN_CLICKED) return "clicked";
      break;
    case WindowClass::ListBox:
      if (code == LBN_SELCHANGE) return "selchange";
      if (code == LBN_SETFOCUS) return "setfocus";
      if (code == LBN_KILLFOCUS) return "killfocus";
      break;
    case WindowClass::ComboBox:
      if (code == CBN_SELCHANGE) return "selchange";
      if (code == CBN_DROPDOWN) return "dropdown";
      if (code == CBN_CLOSEUP) return "closeup";
      break;
    default:
      break;
  }
  return "code " + std::to_string(code);
}

void takeDown(HWND dialog, WPARAM wParam) {
  const int id = static_cast<int>(LOWORD(wParam));
  HWND control = GetDlgItem(dialog, id);
  std::string line = std::to_string(id) + " " + notificationName(control, HIWORD(wParam));
  if (control != nullptr && control->kind == WindowClass::ListBox) {
    line += " @" + std::to_string(SendMessage(control, LB_GETCARETINDEX, 0, 0));
  }
  heard().push_back(line);
}

void cancelOnConfirmation(HWND dialog) {
  if (confirmExit(dialog) == 1) EndDialog(dialog, 0);
}

// Dialog 600: the type of setup and the installation kind. The kind is the
// one of the kind button last clicked; Copy saves the Update choice, shows
// Complete selected without a click and disables Update; another type gives
// the saved choice back and enables Update again.
void chooseSetupType(HWND dialog, SetupType type) {
  SetupSession& s = session();
  s.setupType = type;
  s.copyMode = type == SetupType::Copy ? 1 : 0;
  if (s.copyMode == 1) {
    s.copyForcedComplete = 1;
    s.savedUpdateChoice = SendDlgItemMessage(dialog, IDC_UPDATE, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    CheckRadioButton(dialog, IDC_COMPLETE, IDC_UPDATE, IDC_COMPLETE);
  } else if (s.copyForcedComplete == 1) {
    CheckRadioButton(dialog, IDC_COMPLETE, IDC_UPDATE, IDC_COMPLETE + s.savedUpdateChoice);
    s.copyForcedComplete = 0;
  }
  EnableWindow(GetDlgItem(dialog, IDC_UPDATE), s.copyMode == 0);
}

void chooseKind(InstallKind kind) {
  session().installKind = kind;
  session().isUpdate = kind == InstallKind::Update ? 1 : 0;
}

INT_PTR setupTypeStub(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    chooseKind(InstallKind::Complete);
    SendDlgItemMessage(dialog, IDC_COMPLETE, BM_SETCHECK, BST_CHECKED, 0);
    session().setupType = SetupType::Personal;
    SendDlgItemMessage(dialog, IDC_PERSONAL, BM_SETCHECK, BST_CHECKED, 0);
    SetFocus(GetDlgItem(dialog, IDC_PERSONAL));
    return 0;
  }
  if (message != WM_COMMAND) return 0;
  switch (LOWORD(wParam)) {
    case IDC_COMPLETE: chooseKind(InstallKind::Complete); break;
    case IDC_UPDATE: chooseKind(InstallKind::Update); break;
    case IDC_SHARED: chooseSetupType(dialog, SetupType::Shared); break;
    case IDC_COPY: chooseSetupType(dialog, SetupType::Copy); break;
    case IDC_USER: chooseSetupType(dialog, SetupType::User); break;
    case IDC_PERSONAL: chooseSetupType(dialog, SetupType::Personal); break;
    case IDC_OK: EndDialog(dialog, 1); break;
    case IDC_CANCEL: cancelOnConfirmation(dialog); break;
    default: break;
  }
  return 1;
}

// Dialog 500: six font sets; on an Update the second and the fourth come
// preselected with LB_SETSEL. The focus goes to the list.
template <bool kUpdate>
INT_PTR fontSelectionStub(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    for (const char* title : {"Roman", "Sans", "Script", "Symbols", "Greek", "Cyrillic"}) {
      SendDlgItemMessage(dialog, IDC_FONTLIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
    }
    if (kUpdate) {
      for (LPARAM entry : {1, 3}) SendDlgItemMessage(dialog, IDC_FONTLIST, LB_SETSEL, 1, entry);
    }
    SetFocus(GetDlgItem(dialog, IDC_FONTLIST));
    return 0;
  }
  if (message != WM_COMMAND) return 0;
  if (LOWORD(wParam) == IDC_OK) EndDialog(dialog, 1);
  if (LOWORD(wParam) == IDC_CANCEL) cancelOnConfirmation(dialog);
  return 1;
}

// Dialog 400: Start meets too little room; the message's Abort and Retry
// post 3 and 404, Ignore leaves the dialog open (there is nothing here to
// write), and in every case the focus goes back to the dialog.
void startWithTooLittleRoom(HWND dialog) {
  const int answer = MessageBox(dialog, "approximately 100Kb disk space is needed", "", MB_ABORTRETRYIGNORE);
  if (answer == IDABORT) PostMessage(dialog, WM_COMMAND, IDC_ABORT, 0);
  if (answer == IDRETRY) PostMessage(dialog, WM_COMMAND, IDC_RETRY, 0);
  SetFocus(dialog);
}

INT_PTR confirmationStub(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    for (const char* title : {"Roman", "Greek"}) {
      SendDlgItemMessage(dialog, IDC_FONTCOMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
    }
    SendDlgItemMessage(dialog, IDC_FONTCOMBO, CB_SETCURSEL, 0, 0);
    SetFocus(GetDlgItem(dialog, IDC_OK));
    return 0;
  }
  if (message != WM_COMMAND) return 0;
  switch (LOWORD(wParam)) {
    case IDC_OK: startWithTooLittleRoom(dialog); break;
    case IDC_CANCEL: cancelOnConfirmation(dialog); break;
    case IDC_ABORT: EndDialog(dialog, 0); break;
    case IDC_RETRY: EndDialog(dialog, 1); break;
    default: break;
  }
  return 1;
}

// One step of a sequence: a key, a click, or messages the program sends.
using Step = std::function<void(ScriptedHost&)>;

Step press(KeyEvent key) {
  return [key](ScriptedHost& host) { host.key(key); };
}
Step click(int control) {
  return [control](ScriptedHost& host) { host.click(control); };
}
Step sendTo(int control, UINT message, WPARAM wParam, LPARAM lParam) {
  return [=](ScriptedHost& host) {
    host.inspect([=](HWND dialog) { SendDlgItemMessage(dialog, control, message, wParam, lParam); });
  };
}
Step checkRadio(int first, int last, int checked) {
  return [=](ScriptedHost& host) {
    host.inspect([=](HWND dialog) { CheckRadioButton(dialog, first, last, checked); });
  };
}

std::vector<Step> repeat(Step step, std::size_t times) { return std::vector<Step>(times, step); }

std::vector<Step> operator+(std::vector<Step> first, const std::vector<Step>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

struct Row {
  const char* sequence;
  int dialog;
  DLGPROC procedure;
  std::vector<Step> steps;
  std::vector<int> answers;        // message boxes, in order
  std::vector<std::string> heard;  // by the procedure, from the opening on
  std::vector<int> focus;          // on opening, then after each step
  std::vector<int> checked;        // buttons, in template order, at the end
  std::vector<int> disabled = {};  // controls, in template order, at the end
  std::vector<int> selected = {};  // entries of the font list at the end
  InstallKind kind = InstallKind::None;  // at the end; None: not looked at
};

struct Outcome {
  std::vector<int> focus;
  std::vector<int> checked;
  std::vector<int> disabled;
  std::vector<int> selected;
};

void noteEnd(HWND dialog, Outcome& out) {
  for (const auto& control : dialog->dialog->controls) {
    if (control->kind == WindowClass::Button && control->check == static_cast<int>(BST_CHECKED)) {
      out.checked.push_back(control->id);
    }
    if (!control->enabled) out.disabled.push_back(control->id);
  }
  if (HWND list = GetDlgItem(dialog, IDC_FONTLIST)) out.selected = ScriptedHost::stateOf(list).selected;
}

// The procedure of the row being run, behind one that takes down every
// WM_COMMAND it is given.
DLGPROC rowProcedure = nullptr;

INT_PTR listeningProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) takeDown(dialog, wParam);
  return rowProcedure(dialog, message, wParam, lParam);
}

class DialogSequencesTest : public ScriptedDialogTest {
 protected:
  void run(const Row& row) {
    SCOPED_TRACE(row.sequence);
    resetSession();
    heard().clear();
    ScriptedHost rowHost;
    setDialogHost(&rowHost);
    Outcome out;
    const auto noteFocus = [&out](HWND dialog) { out.focus.push_back(focusedId(dialog)); };
    rowHost.inspect(noteFocus);
    for (const Step& step : row.steps) {
      step(rowHost);
      rowHost.inspect(noteFocus);
    }
    rowHost.inspect([&out](HWND dialog) {
      noteEnd(dialog, out);
      EndDialog(dialog, 0);
    });
    for (int answer : row.answers) rowHost.answer(answer);
    rowProcedure = row.procedure;
    runDialog(row.dialog, listeningProc);
    setDialogHost(&host);

    EXPECT_EQ(heard(), row.heard);
    EXPECT_EQ(out.focus, row.focus);
    EXPECT_EQ(out.checked, row.checked);
    EXPECT_EQ(out.disabled, row.disabled);
    EXPECT_EQ(out.selected, row.selected);
    if (row.kind != InstallKind::None) {
      EXPECT_EQ(static_cast<char>(session().installKind), static_cast<char>(row.kind));
    }
    EXPECT_EQ(rowHost.failures(), std::vector<std::string>{});
    EXPECT_EQ(rowHost.actionsLeft(), 0u) << "the dialog ended before the sequence did";
    EXPECT_EQ(rowHost.messages().size(), row.answers.size());
  }

  void runAll(const std::vector<Row>& rows) {
    for (const Row& row : rows) run(row);
  }
};

constexpr int kPersonal = IDC_PERSONAL, kUser = IDC_USER, kShared = IDC_SHARED, kCopy = IDC_COPY;
constexpr int kComplete = IDC_COMPLETE, kUpdate = IDC_UPDATE;
constexpr int kOk = IDC_OK, kCancel = IDC_CANCEL, kHelp = IDC_HELPBUTTON;
constexpr int kList = IDC_FONTLIST, kCombo = IDC_FONTCOMBO;

// The arrows click an automatic radio button they reach only when it is
// not checked yet.
TEST_F(DialogSequencesTest, ArrowsClickOnlyARadioButtonThatIsNotChecked) {
  runAll({
      {"Down from Personal onto User", IDD_SETUPTYPE, setupTypeStub,
       {press(kDown)}, {},
       {"605 clicked"},
       {kPersonal, kUser},
       {kUser, kComplete}},
      {"Tab, Tab, Up onto Update, Down to OK, Up onto the checked Update", IDD_SETUPTYPE, setupTypeStub,
       {press(kTab), press(kTab), press(kUp), press(kDown), press(kUp)}, {},
       {"602 clicked"},
       {kPersonal, kComplete, kOk, kUpdate, kOk, kUpdate},
       {kPersonal, kUpdate}, {}, {}, InstallKind::Update},
      {"Update, Copy", IDD_SETUPTYPE, setupTypeStub,
       {click(kUpdate), click(kCopy)}, {},
       {"602 clicked", "604 clicked"},
       {kPersonal, kUpdate, kCopy},
       {kCopy, kComplete}, {kUpdate}, {}, InstallKind::Update},
      // Complete is shown selected by Copy without a click; the arrow that
      // crosses it from OK must not click it, or the kind becomes Complete
      // while Personal brings Update back on screen.
      {"Update, Copy, Tab, Tab, Up from OK onto Complete, Personal", IDD_SETUPTYPE, setupTypeStub,
       {click(kUpdate), click(kCopy), press(kTab), press(kTab), press(kUp), click(kPersonal)}, {},
       {"602 clicked", "604 clicked", "606 clicked"},
       {kPersonal, kUpdate, kCopy, kComplete, kOk, kComplete, kPersonal},
       {kPersonal, kUpdate}, {}, {}, InstallKind::Update},
  });
}

// The tab stop of a radio group is its checked button, whatever checked it.
TEST_F(DialogSequencesTest, TabComesBackIntoARadioGroupAtItsCheckedButton) {
  runAll({
      {"Tab five times from Personal", IDD_SETUPTYPE, setupTypeStub,
       repeat(press(kTab), 5), {},
       {},
       {kPersonal, kComplete, kOk, kCancel, kHelp, kPersonal},
       {kPersonal, kComplete}},
      {"Down onto User, then Tab five times", IDD_SETUPTYPE, setupTypeStub,
       std::vector<Step>{press(kDown)} + repeat(press(kTab), 5), {},
       {"605 clicked"},
       {kPersonal, kUser, kComplete, kOk, kCancel, kHelp, kUser},
       {kUser, kComplete}},
      {"Update clicked, then Tab four times", IDD_SETUPTYPE, setupTypeStub,
       std::vector<Step>{click(kUpdate)} + repeat(press(kTab), 4), {},
       {"602 clicked"},
       {kPersonal, kUpdate, kOk, kCancel, kHelp, kPersonal},
       {kPersonal, kUpdate}},
      {"CheckRadioButton 603-606 on Shared, then Tab twice from Personal", IDD_SETUPTYPE, setupTypeStub,
       {checkRadio(kShared, kPersonal, kShared), press(kTab), press(kTab)}, {},
       {},
       {kPersonal, kPersonal, kShared, kComplete},
       {kShared, kComplete}},
      {"BM_SETCHECK on Update and off Complete, then Tab from Personal", IDD_SETUPTYPE, setupTypeStub,
       {sendTo(kComplete, BM_SETCHECK, BST_UNCHECKED, 0), sendTo(kUpdate, BM_SETCHECK, BST_CHECKED, 0), press(kTab)}, {},
       {},
       {kPersonal, kPersonal, kPersonal, kUpdate},
       {kPersonal, kUpdate}},
  });
}

// Shift+Tab walks the tab stops backwards and never sticks in a group.
TEST_F(DialogSequencesTest, ShiftTabLeavesARadioGroup) {
  runAll({
      {"Update, Shift+Tab three times", IDD_SETUPTYPE, setupTypeStub,
       std::vector<Step>{click(kUpdate)} + repeat(press(kBackTab), 3), {},
       {"602 clicked"},
       {kPersonal, kUpdate, kPersonal, kHelp, kCancel},
       {kPersonal, kUpdate}},
      {"Shift+Tab five times from Personal", IDD_SETUPTYPE, setupTypeStub,
       repeat(press(kBackTab), 5), {},
       {},
       {kPersonal, kHelp, kCancel, kOk, kComplete, kPersonal},
       {kPersonal, kComplete}},
  });
}

// The focus a message box took comes back with it; a dialog then given
// the focus itself passes it to its first tab stop.
TEST_F(DialogSequencesTest, SetFocusOnTheDialogGoesToItsFirstTabStop) {
  runAll({
      {"Tab to Cancel, Enter, No", IDD_SETUPTYPE, setupTypeStub,
       {press(kTab), press(kTab), press(kTab), press(kEnter)}, {IDNO},
       {"2 clicked"},
       {kPersonal, kComplete, kOk, kCancel, kPersonal},
       {kPersonal, kComplete}},
      {"User, Tab to Cancel, Space, No", IDD_SETUPTYPE, setupTypeStub,
       std::vector<Step>{click(kUser)} + repeat(press(kTab), 3) + std::vector<Step>{press(kSpace)}, {IDNO},
       {"605 clicked", "2 clicked"},
       {kPersonal, kUser, kComplete, kOk, kCancel, kUser},
       {kUser, kComplete}},
      {"Cancel, No in the font dialog", IDD_FONTS, fontSelectionStub<false>,
       {click(kCancel)}, {IDNO},
       {"505 setfocus @0", "505 killfocus @0", "2 clicked", "505 setfocus @0"},
       {kList, kList},
       {}},
      {"Start, Ignore in the disk-space message", IDD_CONFIRM, confirmationStub,
       {press(kEnter)}, {IDIGNORE},
       {"1 clicked"},
       {kOk, kCombo},
       {}},
      {"Tab to Cancel, Enter, No in the confirmation", IDD_CONFIRM, confirmationStub,
       {press(kTab), press(kEnter)}, {IDNO},
       {"2 clicked"},
       {kOk, kCancel, kCombo},
       {}},
  });
}

// LB_SETSEL with TRUE puts the caret on the entry; FALSE, and -1 for every
// entry, leave it.
TEST_F(DialogSequencesTest, SelectingAListEntryByMessageMovesTheCaret) {
  runAll({
      {"Update preselects 1 and 3, then Down, Space", IDD_FONTS, fontSelectionStub<true>,
       {press(kDown), press(kSpace)}, {},
       {"505 setfocus @3", "505 selchange @4", "505 selchange @4"},
       {kList, kList, kList},
       {}, {}, {1, 3, 4}},
      {"LB_SETSEL TRUE 4, FALSE 1, TRUE -1, then Up", IDD_FONTS, fontSelectionStub<false>,
       {sendTo(kList, LB_SETSEL, 1, 4), sendTo(kList, LB_SETSEL, 0, 1), sendTo(kList, LB_SETSEL, 1, -1), press(kUp)},
       {},
       {"505 setfocus @0", "505 selchange @3"},
       {kList, kList, kList, kList, kList},
       {}, {}, {0, 1, 2, 3, 4, 5}},
  });
}

// A typed letter moves the caret to the next entry that begins with it,
// in either case and around the end, and selects nothing by itself.
TEST_F(DialogSequencesTest, ATypedLetterMovesTheListCaretToTheNextEntryWithIt) {
  runAll({
      {"s, s, S, s", IDD_FONTS, fontSelectionStub<false>,
       {press(typed('s')), press(typed('s')), press(typed('S')), press(typed('s'))}, {},
       {"505 setfocus @0", "505 selchange @1", "505 selchange @2", "505 selchange @3", "505 selchange @1"},
       {kList, kList, kList, kList, kList},
       {}, {}, {}},
      // The only entry with the letter is found again from itself; a letter
      // no entry begins with, or one that is a mnemonic elsewhere, does
      // nothing.
      {"g, Space, r, r, x, h", IDD_FONTS, fontSelectionStub<false>,
       {press(typed('g')), press(kSpace), press(typed('r')), press(typed('r')), press(typed('x')), press(typed('h'))},
       {},
       {"505 setfocus @0", "505 selchange @4", "505 selchange @4", "505 selchange @0", "505 selchange @0"},
       {kList, kList, kList, kList, kList, kList, kList},
       {}, {}, {4}},
  });
}

}  // namespace
}  // namespace qrz
