// The shared dialog operations on the scripted host: centring, the exit
// confirmation and message boxes, help, the edit filter, the file copy,
// the heap copy of a text and the wait cursor.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "dialog/control_procs.h"
#include "dialog/message_box.h"
#include "dialog/win_calls.h"
#include "setupdlg.h"
#include "shared_ops/dialog_ops.h"
#include "support/scratch.h"
#include "support/scripted_dialog_test.h"

namespace qrz {
namespace {

using testing::ScriptedDialogTest;
using testing::setStubInit;

// Exercises the setup program's shared dialog helpers against a scripted host that stands in for
// the screen and the user. A dialog test first queues what the user will do (answers to message
// boxes, commands, keys, clicks, or inspect callbacks that look at the live dialog) and then runs
// the dialog, which plays the queue in order. What happened is read back afterwards from the
// host's records of messages, dialogs, help and cursor. Session fields such as the window title,
// help path and filter procedure are the input shared with the code under test, so each test sets
// those it needs before the call that reads them.
class DialogOpsTest : public ScriptedDialogTest {};

// The left edge is half the spare width and the top edge a third of the spare height, in integer
// division. For 61 by 14 on 80 by 24 the spare is 19 and 10, which gives 9 and 3. A window larger
// than the screen has negative spare room and keeps its negative position: 700 by 500 on 640 by
// 480 gives -60 / 2 = -30 and -20 / 3 = -6.
TEST(CenteredPositionTest, CentresAcrossAndAThirdDown) {
  struct Case {
    int w, h, screenW, screenH, x, y;
  };
  const std::vector<Case> cases = {
      {400, 300, 640, 480, 120, 60},
      {640, 480, 640, 480, 0, 0},
      {61, 14, 80, 24, 9, 3},       // an odd remainder is dropped
      {700, 500, 640, 480, -30, -6},
      {641, 482, 640, 480, 0, 0},   // -0.5 and -0.67 truncate toward zero
  };
  for (const Case& c : cases) {
    const Position at = centeredPosition(c.w, c.h, c.screenW, c.screenH);
    EXPECT_EQ(at.x, c.x) << c.w << "x" << c.h << " on " << c.screenW << "x" << c.screenH;
    EXPECT_EQ(at.y, c.y) << c.w << "x" << c.h << " on " << c.screenW << "x" << c.screenH;
  }
}

TEST_F(DialogOpsTest, CenterDialogPlacesTheWindowByItsOuterSize) {
  DialogTemplate box;
  box.id = 1;
  box.cx = 200;  // 400 by 300 pixels on the scripted host
  box.cy = 150;
  // Static, because the inspect callback captures nothing and can still name it, and because the
  // dialog is gone by the time the rectangle is checked.
  static RECT placed;
  setStubInit([](HWND dialog) { centerDialog(dialog); });
  host.inspect([](HWND d) { GetWindowRect(d, &placed); }).command(IDCANCEL);
  runDialogTemplate(box, testing::stubDialogProc);
  // With 640 by 480 as the screen, left is (640 - 400) / 2 = 120 and top is (480 - 300) / 3 = 60;
  // right and bottom add the full 400 and 300, so the size must be unchanged by the move.
  EXPECT_EQ(placed.left, 120);
  EXPECT_EQ(placed.top, 60);
  EXPECT_EQ(placed.right, 520);
  EXPECT_EQ(placed.bottom, 360);
}

TEST_F(DialogOpsTest, RunDialogGivesZeroForATemplateThatDoesNotExist) {
  EXPECT_EQ(runStub(4242), 0);
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(DialogOpsTest, ConfirmExitAsksWithTheProgramTitle) {
  session().windowTitle = duplicateText(nullptr, "Quorix/NT 2.0 - Setup");
  static std::vector<int> results;
  static bool focusOnFirstTabStop = false;
  // Statics outlive one run of the test, so a repeated run in the same process would otherwise
  // append to the old results.
  results.clear();
  // Starting on Cancel makes the later check meaningful: focus found on Complete can only have
  // been moved there.
  setStubInit([](HWND dialog) { SetFocus(GetDlgItem(dialog, IDC_CANCEL)); });
  // Answers are used up in the order queued: the first confirmExit meets No and gives 0, the
  // second meets Yes and gives 1.
  host.answer(IDNO).answer(IDYES);
  host.inspect([](HWND d) {
    results.push_back(confirmExit(d));
    // No gives the focus to the dialog, which passes it to its first tab
    // stop, not back to Cancel.
    focusOnFirstTabStop = d->dialog->focus == GetDlgItem(d, IDC_COMPLETE);
    results.push_back(confirmExit(d));
  });
  host.command(IDCANCEL);
  runStub(IDD_SETUPTYPE);
  EXPECT_EQ(results, (std::vector<int>{0, 1}));
  EXPECT_TRUE(focusOnFirstTabStop);
  ASSERT_EQ(host.messages().size(), 2u);
  const MessageRecord& asked = host.messages()[0];
  EXPECT_EQ(asked.text, "Are you sure you want to exit Quorix/NT Setup now?");
  EXPECT_EQ(asked.caption, "Quorix/NT 2.0 - Setup");
  EXPECT_EQ(asked.type, MB_YESNO | MB_ICONQUESTION);  // owned by the dialog, not task-modal
  EXPECT_EQ(asked.ownerTemplateId, IDD_SETUPTYPE);
}

TEST_F(DialogOpsTest, QuestionAndInformationBoxesAreTaskModalWithTheTitle) {
  session().windowTitle = duplicateText(nullptr, "Quorix/NT 2.0 - Setup");
  host.answer(IDYES).answer(IDNO).answer(IDOK);
  EXPECT_EQ(askYesNo(nullptr, "Is this correct?"), 1);
  EXPECT_EQ(askYesNo(nullptr, "Is this correct?"), 0);
  EXPECT_EQ(showMessage(nullptr, "Please run setup again."), IDOK);
  // The captions of the earlier boxes are compared after this reset, so the host's records must
  // keep their own text and not point into the session.
  session().windowTitle.reset();
  host.answer(IDOK);
  showMessage(nullptr, "Bad .ins file");
  ASSERT_EQ(host.messages().size(), 4u);
  EXPECT_EQ(host.messages()[0].type, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL);
  EXPECT_EQ(host.messages()[2].type, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  EXPECT_EQ(host.messages()[2].text, "Please run setup again.");
  EXPECT_EQ(host.messages()[2].caption, "Quorix/NT 2.0 - Setup");
  EXPECT_EQ(host.messages()[3].caption, "Error");  // no title: the platform's default caption
}

struct BoxKind {
  UINT type;
  std::vector<int> buttons;
  int defaultButton;
  const char* mark;
};

TEST(MessageBoxTemplateTest, ButtonsDefaultsAndIconsFollowTheFlags) {
  const std::vector<BoxKind> kinds = {
      {MB_OK | MB_ICONINFORMATION, {IDOK}, IDOK, "i"},
      {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, IDYES, "?"},
      {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, {IDYES, IDNO, IDCANCEL}, IDNO, "?"},
      {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, IDABORT, ""},
      {MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON3, {IDOK, IDCANCEL}, IDOK, "!"},  // no third: the first
  };
  for (const BoxKind& kind : kinds) {
    EXPECT_EQ(messageBoxButtons(kind.type), kind.buttons) << kind.type;
    EXPECT_EQ(messageBoxDefaultButton(kind.type), kind.defaultButton) << kind.type;
    EXPECT_EQ(messageBoxIconMark(kind.type), kind.mark) << kind.type;
    const DialogTemplate box = messageBoxTemplate("text", "caption", kind.type);
    std::vector<int> buttons;
    int defaults = 0;
    for (const ControlTemplate& c : box.controls) {
      // The template also holds the message text, so other window classes are skipped before ids
      // are collected.
      if (c.className != "Button") continue;
      buttons.push_back(c.id);
      // The button type is a number in the low bits, not a flag of its own. It has to be masked
      // out and compared whole, since other types share the bit of BS_DEFPUSHBUTTON.
      if ((c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        ++defaults;
        EXPECT_EQ(c.id, kind.defaultButton);
      }
    }
    EXPECT_EQ(buttons, kind.buttons);
    // Exactly one default button, also when the flags ask for a third button in a box of two.
    EXPECT_EQ(defaults, 1);
  }
}

TEST(MessageBoxTemplateTest, TextIsBrokenAtCrLfAndWrappedAtBlanks) {
  const std::string advice =
      "You can try to change installation options to reduce disk space requirements by selecting Retry.";
  const DialogTemplate box = messageBoxTemplate("Needed.\r\n\r\n" + advice, "T", MB_ABORTRETRYIGNORE);
  // The message text is expected as the first control of the template.
  const ControlTemplate& text = box.controls.front();
  EXPECT_EQ(text.text,
            "Needed.\r\n\r\nYou can try to change installation options to reduce\r\n"
            "disk space requirements by selecting Retry.");
  // Four lines at 8 dialog units each: "Needed.", the empty line, and the advice broken in two.
  // The empty line counts, or the text would be cut off at the bottom.
  EXPECT_EQ(text.cy, 4 * 8);
  EXPECT_NE(text.style & SS_NOPREFIX, 0u);  // "&" in a message is shown, not underlined
  for (const ControlTemplate& c : box.controls) {
    EXPECT_LE(c.x + c.cx, box.cx);
    EXPECT_LE(c.y + c.cy, box.cy);
  }
}

struct BoxRun {
  UINT type;
  std::vector<KeyEvent> keys;
  INT_PTR result;
};

TEST_F(DialogOpsTest, MessageBoxesEndWithTheButtonPressed) {
  const KeyEvent escape{VK_ESCAPE, 0, false, false};
  const KeyEvent enter{VK_RETURN, 0, false, false};
  const KeyEvent right{VK_RIGHT, 0, false, false};
  const std::vector<BoxRun> runs = {
      {MB_OK, {escape}, IDOK},                                     // Esc in a box with OK alone
      {MB_YESNO, {escape, enter}, IDYES},                          // Esc does nothing without Cancel
      {MB_YESNOCANCEL | MB_DEFBUTTON2, {enter}, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, {escape}, IDCANCEL},
      {MB_ABORTRETRYIGNORE, {right, enter}, IDRETRY},              // arrows move among the buttons
      {MB_ABORTRETRYIGNORE, {KeyEvent{0, 'i', false, true}}, IDIGNORE},
  };
  for (const BoxRun& run : runs) {
    // The keys are queued before the box opens, because runDialogTemplate returns only once the
    // box has ended.
    for (const KeyEvent& key : run.keys) host.key(key);
    EXPECT_EQ(runDialogTemplate(messageBoxTemplate("text", "T", run.type), messageBoxProc), run.result) << run.type;
    // A key left over means the box ended too early. If Esc closed the Yes/No box, Enter would
    // remain here and would also spill into the next row.
    EXPECT_EQ(host.actionsLeft(), 0u) << run.type;
  }
}

TEST_F(DialogOpsTest, DuplicateTextCopiesOrReportsInsufficientMemory) {
  const HeapText copy = duplicateText(nullptr, "Quorix/NT");
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy.get(), "Quorix/NT");
  // A null text gives null without a message, unlike a failed allocation; the empty message list
  // checked next keeps the two cases apart.
  EXPECT_EQ(duplicateText(nullptr, nullptr), nullptr);
  EXPECT_TRUE(host.messages().empty());

  // From here on each allocation fails, so the copy must come back null after one message box,
  // which needs its own queued answer.
  setTextAllocator([](std::size_t) -> char* { return nullptr; });
  host.answer(IDOK);
  EXPECT_EQ(duplicateText(nullptr, "Quorix/NT"), nullptr);
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].text, "Insufficient memory");
}

TEST_F(DialogOpsTest, WaitCursorIsShownAndTheOldOneComesBack) {
  // SetCursor returns the cursor it replaces; that handle is the only way back to the old one and
  // must be kept until the wait is over.
  const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  EXPECT_EQ(host.cursor(), IDC_WAIT);
  SetCursor(previous);
  EXPECT_EQ(host.cursor(), IDC_ARROW);
}

// A scratch folder that drive paths reach, for the platform's file
// services.
class DriveTest : public DialogOpsTest {
 protected:
  // Binary mode keeps "\r\n" as written on any platform. The stream is a temporary, so the file is
  // flushed and closed at the end of the statement, before the code under test opens it.
  void write(const std::string& name, const std::string& text) {
    std::ofstream(drive_.hostPath(name), std::ios::binary) << text;
  }
  std::string read(const std::string& name) {
    std::ifstream in(drive_.hostPath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The code under test gets the drive path, while write and read above use the host path of the
  // same file.
  std::string path(const std::string& name) const { return drive_.drivePath(name); }

  platform::testing::ScratchDrive drive_;
};

TEST_F(DriveTest, CopyFileReplacesTheTargetAndReportsOnlyByItsResult) {
  write("install.ins", "[setup]\r\nNAME=Quorix/NT\r\n");
  write("install.ini", "old");
  // The target comes first and the source second. The target already holds "old", so this also
  // shows that an existing file is overwritten.
  EXPECT_EQ(copyFile(nullptr, path("install.ini").c_str(), path("install.ins").c_str()), 1);
  EXPECT_EQ(read("install.ini"), "[setup]\r\nNAME=Quorix/NT\r\n");
  // A missing source gives 0 and no message box; telling the user is left to the caller.
  EXPECT_EQ(copyFile(nullptr, path("other.ini").c_str(), path("missing.ins").c_str()), 0);
  EXPECT_TRUE(host.messages().empty());
}

TEST_F(DriveTest, HelpShowsTheTopicOfTheDialogOnScreen) {
  // A number in brackets heads the topic for that help context, and the topic runs to the next
  // bracketed heading. The blank line inside topic 600 belongs to it and is expected back as an
  // empty string.
  write("setup.hlp", "[contents]\nQuorix/NT Setup help\n[600]\nType of setup\n\nChoose one.\n[100]\nHome\n");
  session().helpFilePath.assign(path("setup.hlp"));
  session().helpContext = 600;
  showHelp(nullptr);
  // Context 0 shows the [contents] topic.
  session().helpContext = 0;
  showHelp(nullptr);
  closeHelp(nullptr);
  session().helpContext = 400;
  showHelp(nullptr);
  session().helpFilePath.assign(path("nohelp.hlp"));
  showHelp(nullptr);
  // Four calls of showHelp and one of closeHelp: closing is recorded as well, as the entry at
  // index 2 that is not opened.
  ASSERT_EQ(host.help().size(), 5u);
  EXPECT_TRUE(host.help()[0].topic.found);
  EXPECT_EQ(host.help()[0].topic.context, 600);
  EXPECT_EQ(host.help()[0].topic.lines, (std::vector<std::string>{"Type of setup", "", "Choose one."}));
  EXPECT_EQ(host.help()[1].topic.lines, (std::vector<std::string>{"Quorix/NT Setup help"}));
  EXPECT_FALSE(host.help()[2].opened);
  EXPECT_FALSE(host.help()[3].topic.found);
  EXPECT_EQ(host.help()[3].topic.lines.back(), "has no topic [400].");
  EXPECT_FALSE(host.help()[4].topic.found);
  EXPECT_EQ(host.help()[4].topic.lines,
            (std::vector<std::string>{"Help is not available:", "the help file " + path("nohelp.hlp"), "cannot be read."}));
}

// The description box of the font dialog takes no keys and no clicks once
// filtered, and still shows and scrolls its text.
TEST_F(DialogOpsTest, EditFilterEatsKeysAndClicksAndPassesTheRest) {
  static const char* kDescription = "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\nseven";
  static std::vector<std::size_t> lines;
  static bool focusedByClick = false;
  static std::string shown;
  lines.clear();
  setStubInit([](HWND dialog) {
    // The filter is taken from the session, so it is set before installEditFilter is called.
    session().editFilterProc = editFilter;
    SetDlgItemText(dialog, IDC_FONTDESCRIPTION, kDescription);
    HWND box = GetDlgItem(dialog, IDC_FONTDESCRIPTION);
    SendMessage(box, WM_KEYDOWN, VK_DOWN, 0);  // unfiltered, a key scrolls
    lines.push_back(box->edit.firstLine);
    installEditFilter(dialog, IDC_FONTDESCRIPTION);
    // The focus is parked on OK so that the click on the description box has a visible effect on
    // it.
    SetFocus(GetDlgItem(dialog, IDC_OK));
  });
  host.click(IDC_FONTDESCRIPTION).inspect([](HWND d) {
    HWND box = GetDlgItem(d, IDC_FONTDESCRIPTION);
    focusedByClick = d->dialog->focus == box;
    // The range covers down, up and double click of the left, right and middle buttons, nine
    // messages in a row. A result of 1 shows that the filter has eaten the message.
    for (UINT m = WM_LBUTTONDOWN; m <= WM_MBUTTONDBLCLK; ++m) EXPECT_EQ(SendMessage(box, m, 0, 0), 1) << m;
    EXPECT_EQ(SendMessage(box, WM_KEYDOWN, VK_DOWN, 0), 1);
    EXPECT_EQ(SendMessage(box, WM_KEYUP, VK_DOWN, 0), 1);
    lines.push_back(box->edit.firstLine);
    SendMessage(box, WM_VSCROLL, SB_LINEDOWN, 0);  // the scroll bar still scrolls
    lines.push_back(box->edit.firstLine);
    // Characters pass the filter, as every message but keys and buttons
    // does; the box itself takes no typing, so its text stays as it was
    // even when the arrows bring the focus into it.
    SetFocus(box);
    // The caret goes behind "one", where a Backspace that was accepted would remove the "e"; at
    // position 0 it would change nothing and prove nothing.
    SendMessage(box, EM_SETSEL, 3, 3);
    SendMessage(box, WM_CHAR, '\b', 0);
    SendMessage(box, WM_CHAR, 'x', 0);
    char buffer[64];
    GetWindowText(box, buffer, sizeof buffer);
    shown = buffer;
  });
  host.command(IDCANCEL);
  runStub(IDD_FONTS);
  // Installing the filter saves the procedure the box had before, which is where the messages it
  // lets through must go.
  EXPECT_EQ(session().savedEditProc, editWindowProc);
  EXPECT_TRUE(focusedByClick) << "a click focuses an edit control whatever its filter does with the button";
  // The first visible line after the unfiltered key (1), after the filtered key (still 1) and
  // after the scroll bar message (2).
  EXPECT_EQ(lines, (std::vector<std::size_t>{1, 1, 2}));
  EXPECT_EQ(shown, kDescription);
}

}  // namespace
}  // namespace qrz
