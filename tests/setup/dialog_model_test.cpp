// The dialog model on the scripted host: commands, tab order and groups
// from the templates, radio groups, disabled controls, edit fields, list
// and combo boxes, mnemonics, and the host's own records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/dialog_manager.h"
#include "dialog/win_calls.h"
#include "setupdlg.h"
#include "shared_ops/dialog_ops.h"
#include "support/dialog_keys.h"
#include "support/scripted_dialog_test.h"

namespace qrz {
namespace {

using namespace qrz::testing;  // keys, focusedId, the fixture and the stub

// The focus after each of `steps` keys from where the dialog opened.
std::vector<int> walk(ScriptedHost& host, const std::vector<KeyEvent>& steps, std::vector<int>& out) {
  // Nothing runs yet: the actions are queued on the host and happen when the caller runs the
  // dialog. `out` is captured by reference, so it has to outlive that run, and the copy returned
  // here is still without the results.
  host.inspect([&out](HWND d) { out.push_back(focusedId(d)); });
  // The opening focus is noted before the first key, so n keys give n + 1 entries: four Tabs, five
  // ids.
  for (const KeyEvent& key : steps) {
    host.key(key);
    host.inspect([&out](HWND d) { out.push_back(focusedId(d)); });
  }
  // The script has to close the dialog itself; a host without actions left notes a failure.
  host.command(IDCANCEL);
  return out;
}

// Opens dialog 600 as its own procedure will: Personal and Complete
// checked, the focus on Personal.
void initSetupType(HWND dialog) {
  // The two buttons belong to separate radio groups, so both can be checked at once.
  SendDlgItemMessage(dialog, IDC_PERSONAL, BM_SETCHECK, BST_CHECKED, 0);
  SendDlgItemMessage(dialog, IDC_COMPLETE, BM_SETCHECK, BST_CHECKED, 0);
  SetFocus(GetDlgItem(dialog, IDC_PERSONAL));
}

// Adds nothing to its base; it gives these tests a suite name of their own.
class DialogModelTest : public ScriptedDialogTest {};

// Two runs share one record of commands, which is not cleared between them: Enter gives OK in the
// first, the click and Escape give Help and Cancel in the second.
TEST_F(DialogModelTest, ClicksEnterAndEscapeReachTheProcedureAsCommands) {
  host.key(kEnter);
  EXPECT_EQ(runStub(IDD_SETUPTYPE), IDOK);
  host.click(IDC_HELPBUTTON).key(kEscape);
  EXPECT_EQ(runStub(IDD_SETUPTYPE), IDCANCEL);
  const std::vector<std::pair<unsigned, unsigned>> expected = {
      {IDC_OK, BN_CLICKED}, {IDC_HELPBUTTON, BN_CLICKED}, {IDC_CANCEL, BN_CLICKED}};
  EXPECT_EQ(commands(), expected);
  ASSERT_EQ(host.dialogs().size(), 2u);
  EXPECT_EQ(host.dialogs()[0].templateId, IDD_SETUPTYPE);
  EXPECT_EQ(host.dialogs()[0].result, IDOK);
}

// With the focus on Help, Enter has to press Help although OK is the default. Help leaves the
// dialog open, so the second row of keys carries on from there in the same run.
TEST_F(DialogModelTest, EnterPressesTheFocusedPushButtonElseTheDefault) {
  host.key(kTab).key(kTab).key(kTab).key(kEnter);  // 601 -> OK -> Cancel -> Help
  host.key(kTab).key(kTab).key(kEnter);            // Complete, then OK
  EXPECT_EQ(runStub(IDD_SETUPTYPE), IDOK);
  const std::vector<std::pair<unsigned, unsigned>> expected = {{IDC_HELPBUTTON, BN_CLICKED}, {IDC_OK, BN_CLICKED}};
  EXPECT_EQ(commands(), expected);
}

TEST_F(DialogModelTest, PostedCommandsArriveAfterTheEventThatPostedThem) {
  // The procedure is a lambda without captures, since it is passed as a plain function, so what it
  // fills has to be static. A static outlives the test body and is therefore emptied before use.
  static std::vector<unsigned> order;
  order.clear();
  host.click(IDC_HELPBUTTON);
  runDialog(IDD_SETUPTYPE, [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
    if (message != WM_COMMAND) return 0;
    order.push_back(LOWORD(wParam));
    if (LOWORD(wParam) == IDC_HELPBUTTON) {
      // If the posted command were delivered at once, Abort would be noted before 9999. It has to
      // wait in the queue until this handler has returned.
      PostMessage(dialog, WM_COMMAND, IDC_ABORT, 0);
      order.push_back(9999);  // the handler finishes before the posted command runs
    }
    // The script holds just the click on Help, so it is the posted Abort that closes the dialog.
    if (LOWORD(wParam) == IDC_ABORT) EndDialog(dialog, 0);
    return 1;
  });
  EXPECT_EQ(order, (std::vector<unsigned>{IDC_HELPBUTTON, 9999, IDC_ABORT}));
}

// One full round of a template: the last id repeats the first, which shows that Tab wraps.
struct TabCase {
  int dialog;
  std::vector<int> forward;  // the focus on opening, then after each Tab
};

// This test sets no init, and the round of the setup type dialog meets no button of the type
// group. With Personal checked, as in the next test, Tab stops there too.
TEST_F(DialogModelTest, TabFollowsTheTabStopsOfEachTemplate) {
  const std::vector<TabCase> cases = {
      {IDD_SETUPTYPE, {IDC_COMPLETE, IDC_OK, IDC_CANCEL, IDC_HELPBUTTON, IDC_COMPLETE}},
      {IDD_HOMEDIR, {IDC_HOMEDIR, IDC_OK, IDC_CANCEL, IDC_HELPBUTTON, IDC_HOMEDIR}},
      {IDD_USERDIR, {IDC_USERDIR, IDC_OK, IDC_CANCEL, IDC_HELPBUTTON, IDC_USERDIR}},
      {IDD_CONFIRM, {IDC_FONTCOMBO, IDC_OK, IDC_CANCEL, IDC_RETRY, IDC_HELPBUTTON, IDC_FONTCOMBO}},
      {IDD_FONTS, {IDC_FONTLIST, IDC_OK, IDC_CANCEL, IDC_HELPBUTTON, IDC_FONTLIST}},
  };
  for (const TabCase& c : cases) {
    std::vector<int> forward;
    // One key fewer than ids, because the first id is the focus on opening.
    walk(host, std::vector<KeyEvent>(c.forward.size() - 1, kTab), forward);
    runStub(c.dialog);
    EXPECT_EQ(forward, c.forward) << "dialog " << c.dialog;

    std::vector<int> backward;
    walk(host, std::vector<KeyEvent>(c.forward.size() - 1, kBackTab), backward);
    runStub(c.dialog);
    // A round that starts and ends on the same control reads the same way backwards: Complete, OK,
    // Cancel, Help, Complete becomes Complete, Help, Cancel, OK, Complete, which is what Shift+Tab
    // has to give.
    std::vector<int> expected(c.forward.rbegin(), c.forward.rend());
    EXPECT_EQ(backward, expected) << "dialog " << c.dialog;
  }
}

TEST_F(DialogModelTest, TabIntoARadioGroupLandsOnItsCheckedButton) {
  setStubInit([](HWND dialog) {
    initSetupType(dialog);
    // Moves the check from Complete to Update, the other end of the range, so that entering the
    // group at its first button would be noticed.
    CheckRadioButton(dialog, IDC_COMPLETE, IDC_UPDATE, IDC_UPDATE);
    // Starting on Help makes the two Tabs wrap round and enter both groups in turn.
    SetFocus(GetDlgItem(dialog, IDC_HELPBUTTON));
  });
  std::vector<int> focus;
  walk(host, {kTab, kTab}, focus);
  runStub(IDD_SETUPTYPE);
  // Each group is entered at its checked button: the type group first.
  EXPECT_EQ(focus, (std::vector<int>{IDC_HELPBUTTON, IDC_PERSONAL, IDC_UPDATE}));
}

// Arrows move within the group and click each automatic radio button they
// reach, so one button of the group stays checked.
TEST_F(DialogModelTest, ArrowsWalkTheGroupAndChooseEachRadioButton) {
  setStubInit(initSetupType);
  std::vector<int> focus;
  std::vector<std::vector<int>> checked;
  // Collects each checked button of the type group instead of stopping at the first, so two
  // buttons checked at once would show as a list of two.
  const auto noteChecked = [&checked](HWND d) {
    std::vector<int> on;
    for (int id : {IDC_PERSONAL, IDC_USER, IDC_SHARED, IDC_COPY}) {
      if (IsDlgButtonChecked(d, id) == BST_CHECKED) on.push_back(id);
    }
    checked.push_back(on);
  };
  // Four downs from Personal pass User, Shared and Copy and wrap to Personal again; the Up that
  // follows wraps the other way, to Copy. Each state is noted right after its key, before the next
  // one changes it.
  for (int i = 0; i < 4; ++i) host.key(kDown).inspect(noteChecked).inspect([&focus](HWND d) { focus.push_back(focusedId(d)); });
  host.key(kUp).inspect(noteChecked).command(IDCANCEL);
  runStub(IDD_SETUPTYPE);
  EXPECT_EQ(focus, (std::vector<int>{IDC_USER, IDC_SHARED, IDC_COPY, IDC_PERSONAL}));
  const std::vector<std::vector<int>> expected = {{IDC_USER}, {IDC_SHARED}, {IDC_COPY}, {IDC_PERSONAL}, {IDC_COPY}};
  EXPECT_EQ(checked, expected);
  // The kind group was left alone.
  const std::vector<std::pair<unsigned, unsigned>> clicks = {{IDC_USER, BN_CLICKED},     {IDC_SHARED, BN_CLICKED},
                                                             {IDC_COPY, BN_CLICKED},     {IDC_PERSONAL, BN_CLICKED},
                                                             {IDC_COPY, BN_CLICKED},     {IDC_CANCEL, 0}};
  EXPECT_EQ(commands(), clicks);
}

TEST_F(DialogModelTest, ClickingARadioButtonClearsTheOthersOfItsGroupOnly) {
  setStubInit(initSetupType);
  // Personal and Complete start checked. Shared has to clear Personal, and Update has to clear
  // Complete while leaving Shared alone, as it is in the other group.
  host.click(IDC_SHARED).click(IDC_UPDATE);
  // The states come back in the order of these records, so the list compared below follows the
  // order of the ids here.
  for (int id : {IDC_PERSONAL, IDC_USER, IDC_SHARED, IDC_COPY, IDC_COMPLETE, IDC_UPDATE}) host.record(id);
  host.command(IDCANCEL);
  runStub(IDD_SETUPTYPE);
  std::vector<int> on;
  for (const ControlState& state : host.states()) {
    if (state.checked) on.push_back(state.control);
  }
  EXPECT_EQ(on, (std::vector<int>{IDC_SHARED, IDC_UPDATE}));
}

// A check set from code is not a click: the procedure hears nothing of it, and the cancel that
// closes the dialog is the one command seen. A procedure can thus set its buttons without running
// its own click handling.
TEST_F(DialogModelTest, CheckRadioButtonSendsNoClick) {
  setStubInit([](HWND dialog) {
    initSetupType(dialog);
    CheckRadioButton(dialog, IDC_COMPLETE, IDC_UPDATE, IDC_UPDATE);
  });
  host.record(IDC_COMPLETE).record(IDC_UPDATE).command(IDCANCEL);
  runStub(IDD_SETUPTYPE);
  EXPECT_EQ(commands(), (std::vector<std::pair<unsigned, unsigned>>{{IDC_CANCEL, 0}}));
  ASSERT_EQ(host.states().size(), 2u);
  EXPECT_FALSE(host.states()[0].checked);
  EXPECT_TRUE(host.states()[1].checked);
}

TEST_F(DialogModelTest, DisabledControlsTakeNoClickAndNoFocus) {
  setStubInit([](HWND dialog) {
    initSetupType(dialog);
    EnableWindow(GetDlgItem(dialog, IDC_SHARED), 0);
    EnableWindow(GetDlgItem(dialog, IDC_HELPBUTTON), 0);
  });
  std::vector<int> focus;
  // Tries the mouse on a radio button and on a push button, then the mnemonic of the disabled
  // Help. The states are recorded before the arrows run, while Personal should still be the
  // checked one.
  host.click(IDC_SHARED).click(IDC_HELPBUTTON).key(alt('h')).record(IDC_SHARED).record(IDC_PERSONAL);
  host.key(kDown).key(kDown).inspect([&focus](HWND d) { focus.push_back(focusedId(d)); });
  host.command(IDCANCEL);
  runStub(IDD_SETUPTYPE);
  ASSERT_EQ(host.states().size(), 2u);
  EXPECT_FALSE(host.states()[0].checked);
  EXPECT_FALSE(host.states()[0].enabled);
  EXPECT_TRUE(host.states()[1].checked);
  EXPECT_EQ(focus, (std::vector<int>{IDC_COPY}));  // Personal -> User -> (Shared passed over) Copy
  // Neither Shared nor Help may appear: the clicks and the mnemonic on them leave no command, and
  // the arrow passes over Shared without choosing it.
  const std::vector<std::pair<unsigned, unsigned>> clicks = {
      {IDC_USER, BN_CLICKED}, {IDC_COPY, BN_CLICKED}, {IDC_CANCEL, 0}};
  EXPECT_EQ(commands(), clicks);
}

TEST_F(DialogModelTest, DisablingTheFocusedControlHandsTheFocusOn) {
  setStubInit([](HWND dialog) {
    // The focus has to be on Cancel before Cancel is disabled, or there would be no focus to hand
    // on. Help is the next tab stop after it.
    SetFocus(GetDlgItem(dialog, IDC_CANCEL));
    EnableWindow(GetDlgItem(dialog, IDC_CANCEL), 0);
  });
  std::vector<int> focus;
  host.inspect([&focus](HWND d) { focus.push_back(focusedId(d)); }).command(IDCANCEL);
  runStub(IDD_SETUPTYPE);
  EXPECT_EQ(focus, (std::vector<int>{IDC_HELPBUTTON}));
}

// One Alt+letter case. The letter is passed on as written, so 'h' and 'H' are separate cases that
// have to act alike.
struct MnemonicCase {
  char letter;
  int focus;       // where the focus goes
  bool clicks;     // whether a command comes of it
};

TEST_F(DialogModelTest, AltLettersGoToTheirControls) {
  const std::vector<MnemonicCase> cases = {
      {'s', IDC_PERSONAL, false},   // "Type of &Setup": the checked button of the group after it
      {'i', IDC_COMPLETE, false},   // "&Installation"
      {'h', IDC_HELPBUTTON, true},  // "&Help" is pressed
      {'H', IDC_HELPBUTTON, true},
      {'q', IDC_COMPLETE, false},   // no such letter: nothing happens
  };
  for (const MnemonicCase& c : cases) {
    // Commands pile up over the dialogs of one test. Without this the second case would count the
    // first one's cancel too, two instead of one.
    testing::seenMessages().clear();
    setStubInit([](HWND dialog) {
      initSetupType(dialog);
      // The focus starts away from Personal and Help, so reaching them takes a move, while for 'q'
      // it has to stay here.
      SetFocus(GetDlgItem(dialog, IDC_COMPLETE));
    });
    std::vector<int> focus;
    host.key(alt(c.letter)).inspect([&focus](HWND d) { focus.push_back(focusedId(d)); }).command(IDCANCEL);
    runStub(IDD_SETUPTYPE);
    EXPECT_EQ(focus, std::vector<int>{c.focus}) << c.letter;
    // The closing cancel is always counted: one command when the letter just moves the focus, two
    // when it also presses a button.
    EXPECT_EQ(commands().size(), c.clicks ? 2u : 1u) << c.letter;
  }
}

TEST_F(DialogModelTest, PlainLettersAreMnemonicsWhereTheFocusTakesNoCharacters) {
  setStubInit(initSetupType);
  // The focus is on a radio button, which takes no typed text, so 'h' without Alt still presses
  // Help. In an edit field the same key would be typed into the text.
  host.key(typed('h')).command(IDCANCEL);
  runStub(IDD_SETUPTYPE);
  EXPECT_EQ(commands().front(), (std::pair<unsigned, unsigned>{IDC_HELPBUTTON, BN_CLICKED}));
}

// Every label mnemonic of the templates: the focus goes to the control
// that the label names, the next tab stop after it.
TEST_F(DialogModelTest, LabelMnemonicsLeadToTheFieldAfterThem) {
  const struct {
    int templateId;
    char letter;
    int focus;
  } cases[] = {
      {IDD_USERDIR, 'u', IDC_USERDIR},       // the label stands last: the wrap leads to the field
      {IDD_CONFIRM, 'f', IDC_FONTCOMBO},
      {IDD_FONTS, 'f', IDC_FONTLIST},        // not OK, which comes after the description box
  };
  for (const auto& c : cases) {
    // Help is the target of none of the cases, so the focus has to move for each to pass.
    setStubInit([](HWND dialog) { SetFocus(GetDlgItem(dialog, IDC_HELPBUTTON)); });
    std::vector<int> focus;
    host.key(alt(c.letter)).inspect([&focus](HWND d) { focus.push_back(focusedId(d)); }).command(IDCANCEL);
    runStub(c.templateId);
    EXPECT_EQ(focus, std::vector<int>{c.focus}) << c.templateId << " Alt+" << c.letter;
  }
}

// Edit fields: lower case on every way in, the whole text selected when
// the keyboard brings the focus, typing over a selection, the editing keys,
// and nothing but printable characters.
TEST_F(DialogModelTest, EditFieldsTypeAndEditAsExpected) {
  setStubInit([](HWND dialog) { SetDlgItemText(dialog, IDC_HOMEDIR, "C:\\QUORIX"); });
  // Typing replaces the selected text and gives "d:\x"; the tab, 0x7f and 0x01 characters are
  // refused. Home and Delete leave ":\x", End and Backspace ":\", then 'y' gives ":\y", and Left
  // with 'z' gives ":\zy".
  const std::vector<KeyEvent> keys = {
      kTab,  // the keyboard brings the focus: all selected
      typed('D'), typed(':'), typed('\\'), typed('X'), typed('\t'), typed('\x7f'), typed('\x01'),
      KeyEvent{VK_HOME, 0, false, false}, KeyEvent{VK_DELETE, 0, false, false},
      KeyEvent{VK_END, 0, false, false}, KeyEvent{VK_BACK, '\b', false, false}, typed('y'),
      KeyEvent{VK_LEFT, 0, false, false}, typed('z'),
  };
  // Recorded before the keys, to show that text set by the program in capitals is lower case as
  // well.
  host.record(IDC_HOMEDIR);
  for (const KeyEvent& key : keys) host.key(key);
  host.record(IDC_HOMEDIR).command(IDCANCEL);
  runStub(IDD_HOMEDIR);
  ASSERT_EQ(host.states().size(), 2u);
  EXPECT_EQ(host.states()[0].text, "c:\\quorix");
  EXPECT_EQ(host.states()[1].text, ":\\zy");
}

// Shift with Left, Right, Home and End moves the caret and keeps the other
// end of the selection, as a Windows edit control does; what is typed
// replaces the selection.
TEST_F(DialogModelTest, ShiftWithTheCaretKeysSelectsFromTheCaret) {
  // The members of a KeyEvent are the key code, its character (0 for none), Shift and Alt.
  auto shifted = [](int vk) { return KeyEvent{vk, 0, true, false}; };
  auto plain = [](int vk) { return KeyEvent{vk, 0, false, false}; };
  // The text has nine characters, so the caret runs from 0 to 9. In the second case End and Left
  // put it at 8, Shift+Home selects 0 to 8, and 'x' before the remaining "x" gives "xx". In the
  // fifth the selection starts at 1: Shift+End reaches 9, then Shift+Home turns it round to 0 to
  // 1, so just the "c" is replaced. In the last, Left drops the selection and leaves the caret at
  // 0.
  const struct {
    const char* name;
    std::vector<KeyEvent> keys;
    const char* typedOver;  // the field's text once "x" is typed
  } cases[] = {
      {"end from the caret", {plain(VK_HOME), plain(VK_RIGHT), plain(VK_RIGHT), plain(VK_RIGHT), shifted(VK_END)},
       "c:\\x"},
      {"home from the caret", {plain(VK_END), plain(VK_LEFT), shifted(VK_HOME)}, "xx"},
      {"left twice, then right back once", {plain(VK_END), shifted(VK_LEFT), shifted(VK_LEFT), shifted(VK_RIGHT)},
       "c:\\quorix"},
      {"left and right stop at the ends", {plain(VK_HOME), shifted(VK_LEFT), plain(VK_END), shifted(VK_RIGHT)},
       "c:\\quorixx"},
      {"past the other end to its far side", {plain(VK_HOME), plain(VK_RIGHT), shifted(VK_END), shifted(VK_HOME)},
       "x:\\quorix"},
      {"a plain key ends the selection", {plain(VK_HOME), shifted(VK_END), plain(VK_LEFT)}, "xc:\\quorix"},
  };
  for (const auto& c : cases) {
    // A host for each case keeps its states and failures apart from those of the other cases.
    ScriptedHost fresh;
    setDialogHost(&fresh);
    setStubInit([](HWND dialog) { SetDlgItemText(dialog, IDC_HOMEDIR, "c:\\quorix"); });
    static bool shiftLeftHeld;
    // Starts as true, so the check below also fails when the inspection never ran.
    shiftLeftHeld = true;
    fresh.key(kTab);
    for (const KeyEvent& key : c.keys) fresh.key(key);
    // GetKeyState is negative while a key is down.
    fresh.inspect([](HWND) { shiftLeftHeld = GetKeyState(VK_SHIFT) < 0; });
    fresh.key(typed('x')).record(IDC_HOMEDIR).command(IDCANCEL);
    runStub(IDD_HOMEDIR);
    // The fixture's host goes back before the checks, because a failed ASSERT leaves the test at
    // once and `fresh` is destroyed with the loop body.
    setDialogHost(&host);
    for (const std::string& failure : fresh.failures()) ADD_FAILURE() << c.name << ": " << failure;
    ASSERT_EQ(fresh.states().size(), 1u) << c.name;
    EXPECT_EQ(fresh.states()[0].text, c.typedOver) << c.name;
    EXPECT_FALSE(shiftLeftHeld) << c.name << ": Shift is held only while its key is handled";
  }
}

TEST_F(DialogModelTest, EditFieldScrollsToKeepTheCaretInView) {
  static std::size_t firstColumn = 0;
  host.type(IDC_HOMEDIR, std::string(60, 'a'));
  host.inspect([](HWND d) { firstColumn = GetDlgItem(d, IDC_HOMEDIR)->edit.firstColumn; });
  // Home takes the caret to column 0, and the view has to scroll back with it.
  host.key(KeyEvent{VK_HOME, 0, false, false});
  host.inspect([](HWND d) { EXPECT_EQ(GetDlgItem(d, IDC_HOMEDIR)->edit.firstColumn, 0u); });
  host.command(IDCANCEL);
  runStub(IDD_HOMEDIR);
  // 60 - 48 + 1 = 13: the caret stands at 60, behind the last character, and columns 13 to 60 are
  // the 48 that are visible.
  EXPECT_EQ(firstColumn, 60u - 192u / 4u + 1u);  // the caret sits in the last visible column
}

TEST_F(DialogModelTest, EditLimitRefusesWhatDoesNotFitAndZeroLiftsIt) {
  // With a limit of 3, "abcdef" is taken up to "abc" and the other three characters are refused.
  setStubInit([](HWND dialog) { SendDlgItemMessage(dialog, IDC_HOMEDIR, EM_LIMITTEXT, 3, 0); });
  host.type(IDC_HOMEDIR, "abcdef").record(IDC_HOMEDIR);
  host.inspect([](HWND d) { SendDlgItemMessage(d, IDC_HOMEDIR, EM_LIMITTEXT, 0, 0); });
  // type() replaces what the field held: the second record has a hundred q's and no "abc" before
  // them.
  host.type(IDC_HOMEDIR, std::string(100, 'q')).record(IDC_HOMEDIR).command(IDCANCEL);
  runStub(IDD_HOMEDIR);
  EXPECT_EQ(host.states()[0].text, "abc");
  EXPECT_EQ(host.states()[1].text, std::string(100, 'q'));
}

TEST_F(DialogModelTest, GetDlgItemTextCutsToTheBuffer) {
  // Room for four characters and the closing null. The count returned leaves the null out, so
  // "c:\quorix" is cut to "c:\q" and gives 4.
  static char small[5];
  static UINT copied = 0;
  host.type(IDC_HOMEDIR, "c:\\quorix");
  host.inspect([](HWND d) { copied = GetDlgItemText(d, IDC_HOMEDIR, small, sizeof small); });
  host.command(IDCANCEL);
  runStub(IDD_HOMEDIR);
  EXPECT_EQ(copied, 4u);
  EXPECT_STREQ(small, "c:\\q");
}

// Fills the list with six entries, indices 0 to 5, and gives it the focus, so that the tests can
// send it keys without tabbing there first.
void fillFontList(HWND dialog) {
  for (const char* title : {"Roman", "Sans", "Script", "Symbols", "Greek", "Cyrillic"}) {
    SendDlgItemMessage(dialog, IDC_FONTLIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
  }
  SetFocus(GetDlgItem(dialog, IDC_FONTLIST));
}

TEST_F(DialogModelTest, ListSelectionComesBackInAscendingOrder) {
  setStubInit(fillFontList);
  static std::vector<int> selected;
  // The indices are given out of order on purpose; they have to come back as 0, 2, 4.
  host.select(IDC_FONTLIST, {4, 0, 2}).inspect([](HWND d) {
    int buffer[16] = {};
    const auto n = SendDlgItemMessage(d, IDC_FONTLIST, LB_GETSELITEMS, 16, reinterpret_cast<LPARAM>(buffer));
    // The message returns how many indices it wrote, so the unused rest of the buffer stays out.
    selected.assign(buffer, buffer + n);
    EXPECT_EQ(SendDlgItemMessage(d, IDC_FONTLIST, LB_GETSELCOUNT, 0, 0), 3);
    EXPECT_EQ(SendDlgItemMessage(d, IDC_FONTLIST, LB_GETCARETINDEX, 0, 0), 4);  // the last one clicked
  });
  host.command(IDCANCEL);
  runStub(IDD_FONTS);
  EXPECT_EQ(selected, (std::vector<int>{0, 2, 4}));
  // Each click told the dialog.
  std::size_t changes = 0;
  // Each match adds 1, as true counts as one; three entries chosen have to give three
  // notifications.
  for (const auto& [id, code] : commands()) changes += id == IDC_FONTLIST && code == LBN_SELCHANGE;
  EXPECT_EQ(changes, 3u);
}

TEST_F(DialogModelTest, SpaceTogglesTheEntryUnderTheCaret) {
  setStubInit(fillFontList);
  // From entry 0, Down and Space select 1. Two downs reach 3, where two spaces select it and clear
  // it again; Up and Space then select 2. That leaves 1 and 2.
  host.key(kDown).key(kSpace).key(kDown).key(kDown).key(kSpace).key(kSpace).key(kUp).key(kSpace);
  host.record(IDC_FONTLIST).command(IDCANCEL);
  runStub(IDD_FONTS);
  EXPECT_EQ(host.states()[0].selected, (std::vector<int>{1, 2}));
}

TEST_F(DialogModelTest, SelectionListOfTooSmallABufferHoldsTheFirstEntries) {
  setStubInit(fillFontList);
  static std::vector<int> got;
  host.select(IDC_FONTLIST, {1, 3, 5}).inspect([](HWND d) {
    int buffer[2] = {-1, -1};
    // Three entries are selected but two fit. The result has to be the number copied, 2, and not
    // the number selected, because it bounds the range taken from the buffer.
    const auto n = SendDlgItemMessage(d, IDC_FONTLIST, LB_GETSELITEMS, 2, reinterpret_cast<LPARAM>(buffer));
    got.assign(buffer, buffer + n);
  });
  host.command(IDCANCEL);
  runStub(IDD_FONTS);
  EXPECT_EQ(got, (std::vector<int>{1, 3}));
}

void fillFontCombo(HWND dialog) {
  for (const char* title : {"Roman", "Sans", "Script"}) {
    SendDlgItemMessage(dialog, IDC_FONTCOMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
  }
  // Choosing the first entry from code sends no CBN_SELCHANGE; the count of changes in the next
  // test relies on that.
  SendDlgItemMessage(dialog, IDC_FONTCOMBO, CB_SETCURSEL, 0, 0);
  SetFocus(GetDlgItem(dialog, IDC_FONTCOMBO));
}

TEST_F(DialogModelTest, DropDownListOpensWithAltDownOrF4AndArrowsChoose) {
  setStubInit(fillFontCombo);
  static std::vector<int> dropped;
  const auto noteDropped = [](HWND d) {
    dropped.push_back(static_cast<int>(SendDlgItemMessage(d, IDC_FONTCOMBO, CB_GETDROPPEDSTATE, 0, 0)));
  };
  // Alt+Down opens the list without moving the choice, which is still entry 0 when the plain
  // arrows start.
  host.key(KeyEvent{VK_DOWN, 0, false, true}).inspect(noteDropped);
  host.key(kDown).key(kDown).key(kDown).key(kEnter).inspect(noteDropped);  // Enter closes the list only
  // The first Escape closes the open list and leaves the dialog running.
  host.key(KeyEvent{VK_F4, 0, false, false}).inspect(noteDropped).key(kEscape).inspect(noteDropped);
  // Up goes from entry 2 to 1, then 1 is chosen again. The last Escape finds the list closed, so
  // it cancels the dialog.
  host.key(kUp).record(IDC_FONTCOMBO).select(IDC_FONTCOMBO, {1}).record(IDC_FONTCOMBO).key(kEscape);
  EXPECT_EQ(runStub(IDD_CONFIRM), IDCANCEL);
  EXPECT_EQ(dropped, (std::vector<int>{1, 0, 1, 0}));
  ASSERT_EQ(host.states().size(), 2u);
  EXPECT_EQ(host.states()[0].selected, (std::vector<int>{1}));
  EXPECT_EQ(host.states()[1].selected, (std::vector<int>{1}));
  std::size_t changes = 0;
  for (const auto& [id, code] : commands()) changes += id == IDC_FONTCOMBO && code == CBN_SELCHANGE;
  EXPECT_EQ(changes, 3u);  // two downs (the third found the end), one up; choosing 1 again is no change
}

// As on USER32, a drop-down list's window text is the entry it shows,
// however it was chosen, and nothing once no entry is.
TEST_F(DialogModelTest, DropDownListTextIsTheChosenEntry) {
  setStubInit(fillFontCombo);
  static std::vector<std::string> texts;
  // Reads the text through GetDlgItemText, as a dialog procedure would, rather than from the
  // list's entries.
  const auto noteText = [](HWND d) {
    char text[32] = {};
    GetDlgItemText(d, IDC_FONTCOMBO, text, sizeof text);
    texts.push_back(text);
  };
  host.inspect(noteText).key(kDown).inspect(noteText);
  host.inspect([](HWND d) { SendDlgItemMessage(d, IDC_FONTCOMBO, CB_SETCURSEL, 2, 0); }).inspect(noteText);
  // There is no entry 7, so this clears the choice and the text becomes empty. Choosing 1
  // afterwards shows that the entries themselves are still there.
  host.inspect([](HWND d) { SendDlgItemMessage(d, IDC_FONTCOMBO, CB_SETCURSEL, 7, 0); }).inspect(noteText);
  host.inspect([](HWND d) { SendDlgItemMessage(d, IDC_FONTCOMBO, CB_SETCURSEL, 1, 0); }).inspect(noteText);
  // Emptying the list takes the shown text away too, although entry 1 was chosen just before.
  host.inspect([](HWND d) { SendDlgItemMessage(d, IDC_FONTCOMBO, CB_RESETCONTENT, 0, 0); }).inspect(noteText);
  host.key(kEscape);
  runStub(IDD_CONFIRM);
  EXPECT_EQ(texts, (std::vector<std::string>{"Roman", "Sans", "Script", "", "Sans", ""}));
}

TEST_F(DialogModelTest, ScriptedHostNamesTheDialogThatRanOutOfActions) {
  // A host of its own takes the expected failure, which keeps it out of the fixture's host.
  ScriptedHost lonely;
  setDialogHost(&lonely);
  // With no action queued at all, the dialog has to end with 0 instead of waiting for ever.
  EXPECT_EQ(runStub(IDD_FONTS), 0);
  setDialogHost(&host);
  ASSERT_EQ(lonely.failures().size(), 1u);
  EXPECT_EQ(lonely.failures()[0], "no action left while dialog 500 was waiting");
}

TEST_F(DialogModelTest, ScriptedHostNotesMissingControlsAndAnswers) {
  ScriptedHost strict;
  setDialogHost(&strict);
  // Two faults in one script: a control that the dialog lacks, and a message box with no answer
  // prepared. MB_DEFBUTTON2 makes No the default, so the answer shows that the default button was
  // taken and not simply the first.
  strict.click(999).inspect([](HWND d) { MessageBox(d, "Question?", "T", MB_YESNO | MB_DEFBUTTON2); });
  // The script goes on after both faults, so the cancel still closes the dialog.
  strict.command(IDCANCEL);
  runStub(IDD_HOMEDIR);
  setDialogHost(&host);
  ASSERT_EQ(strict.failures().size(), 2u);
  EXPECT_EQ(strict.failures()[0], "dialog 100 has no control 999");
  EXPECT_EQ(strict.failures()[1], "no answer for the message box \"Question?\" of dialog 100");
  ASSERT_EQ(strict.messages().size(), 1u);
  EXPECT_EQ(strict.messages()[0].answer, IDNO);  // the default button stands in
}

}  // namespace
}  // namespace qrz
