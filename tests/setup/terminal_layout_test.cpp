// The terminal host's parts that need no terminal. The five templates and
// every message of the Setup front-end, laid out on an 80 by 24 terminal:
// every caption and every message shows whole, no control lies over
// another, and everything stays on the screen above the bottom line. The
// keys terminals send, the texts as the terminal shows them, and the keys
// the bottom line names.
#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>
#include <vector>

#include "dialog/dialog_manager.h"
#include "dialog/message_box.h"
#include "dialog/program_resources.h"
#include "dialog/text_lines.h"
#include "dialog/win_calls.h"
#include "host/terminal_help.h"
#include "host/terminal_hints.h"
#include "host/terminal_keys.h"
#include "host/terminal_layout.h"
#include "host/terminal_message_box.h"
#include "host/terminal_text.h"
#include "setupdlg.h"

namespace qrz {
namespace {

constexpr int kScreenWidth = 80;
constexpr int kScreenHeight = 23;  // 24 less the bottom line, which names the keys

// The longest caption the dialogs get: a NAME of 39 characters, a version
// of 7, and " - Setup".
const std::string kLongestTitle = std::string(39, 'N') + " " + std::string(7, 'v') + " - Setup";
const std::string kLongestHome = "c:\\" + std::string(37, 'h');  // 40 characters
const std::string kLongestUser = "c:\\" + std::string(61, 'u');  // 64 characters
const std::string kLongestPath = "c:\\" + std::string(76, 'p');  // 79 characters

// Drops spaces, carriage returns and line feeds, so a wrapped caption can be compared with its
// source text wherever the layout broke the lines. "Invalid Drive!" and "Invalid" over "Drive!"
// both become "InvalidDrive!".
std::string withoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\r' && c != '\n') out += c;
  }
  return out;
}

// What the layout shows of a control's caption, joined up, against what it
// should show.
void expectWhole(const ControlCells& item, const std::string& where) {
  HWND control = item.control;
  // A static text may wrap, so its lines are joined and compared with the source. The other kinds
  // of control show their caption on one line, and for them it is enough that the box is as wide
  // as that caption.
  if (control->kind == WindowClass::Static) {
    std::string shown;
    for (const std::string& line : staticLines(control, item.box.width)) {
      EXPECT_LE(static_cast<int>(line.size()), item.box.width) << where;
      shown += line;
    }
    // Without SS_NOPREFIX an ampersand marks a mnemonic and is not shown as it stands, so the
    // expected text has to pass through visibleCaption. With the style the text counts letter for
    // letter.
    const std::string expected = (control->style & SS_NOPREFIX) != 0 ? control->text : visibleCaption(control->text);
    EXPECT_EQ(withoutBlanks(shown), withoutBlanks(expected)) << where;
    // Lines that fit in width are still lost if the box has fewer rows than there are lines.
    EXPECT_GE(item.box.height, static_cast<int>(staticLines(control, item.box.width).size())) << where;
  } else {
    EXPECT_GE(item.box.width, captionWidth(control)) << where;
  }
}

// Strict comparisons make right() and bottom() the first cell outside a box. A box that ends at
// right() 5 and one that starts at column 5 only touch, which is no overlap.
bool overlap(const CellRect& a, const CellRect& b) {
  return a.col < b.right() && b.col < a.right() && a.row < b.bottom() && b.row < a.bottom();
}

// A group box frames the controls inside it; only its caption line and its
// sides may not be crossed.
bool crossesGroupBox(const CellRect& group, const CellRect& other) {
  // The comparisons are strict on all four sides because the group's outermost cells carry its
  // frame. In a group from column 2 to right() 20, a control may start at column 3 and end at
  // right() 19 at the latest.
  const bool inside = other.col > group.col && other.right() < group.right() && other.row > group.row &&
                      other.bottom() < group.bottom();
  // A control wholly outside the group does not overlap it and passes as well; only one that lies
  // partly on the frame is reported.
  return overlap(group, other) && !inside;
}

// Lays the dialog out for the 80-column screen and checks its size, its caption, then the controls
// one by one and in pairs. Texts must be in place before the call, because the layout is computed
// here and not taken from the caller.
void expectFits(HWND dialog, const std::string& name) {
  const DialogCells cells = layoutDialog(dialog, kScreenWidth);
  EXPECT_LE(cells.width, kScreenWidth) << name;
  EXPECT_LE(cells.height, kScreenHeight) << name;
  // The caption needs four cells more than its own length. The longest title has 39 + 1 + 7 + 8 =
  // 55 characters, so a dialog that bears it must be at least 59 wide.
  EXPECT_GE(cells.width, static_cast<int>(dialog->text.size()) + 4) << name << ": its caption";
  // Control boxes count from inside the dialog's frame, which takes one cell on each side: a
  // dialog 80 wide leaves its controls 78 columns.
  const int clientWidth = cells.width - 2;
  const int clientHeight = cells.height - 2;
  for (std::size_t i = 0; i < cells.controls.size(); ++i) {
    const ControlCells& a = cells.controls[i];
    // The index is part of the label because captions may be empty or occur twice in one dialog.
    const std::string where = name + " control " + std::to_string(i) + " \"" + a.control->text + "\"";
    expectWhole(a, where);
    EXPECT_GE(a.box.col, 0) << where;
    EXPECT_LE(a.box.right(), clientWidth) << where;
    EXPECT_LE(a.box.bottom(), clientHeight) << where;
    // Starting at i + 1 compares each pair once and never a control with itself.
    for (std::size_t j = i + 1; j < cells.controls.size(); ++j) {
      const ControlCells& b = cells.controls[j];
      const std::string pair = where + " and control " + std::to_string(j) + " \"" + b.control->text + "\"";
      // The group box can come before or after its members in the control order, so both sides are
      // tried. When both are group boxes, the first counts as the frame and the second must lie
      // inside it or clear of it.
      if (a.control->isGroupBox()) {
        EXPECT_FALSE(crossesGroupBox(a.box, b.box)) << pair;
      } else if (b.control->isGroupBox()) {
        EXPECT_FALSE(crossesGroupBox(b.box, a.box)) << pair;
      } else {
        EXPECT_FALSE(overlap(a.box, b.box)) << pair;
      }
    }
  }
}

// One template with the texts it gets at run time. A template that is used with two wordings has
// two cases, since the width of one says nothing about the other.
struct TemplateCase {
  int id;
  std::vector<std::pair<int, std::string>> texts;  // run-time texts at their longest
};

TEST(TerminalLayoutTest, EveryTemplateShowsWholeIn80By24) {
  const std::vector<TemplateCase> cases = {
      {IDD_SETUPTYPE, {}},
      {IDD_HOMEDIR, {{IDC_HOMEPROMPT, "Please specify the home directory for Quorix/NT:"}, {IDC_HOMEDIR, kLongestHome}}},
      {IDD_HOMEDIR, {{IDC_HOMEPROMPT, "Please specify the directory to copy files to:"}}},
      {IDD_USERDIR, {{IDC_HOMEDIR, kLongestHome}, {IDC_USERDIR, kLongestUser}}},
      {IDD_CONFIRM,
       {{IDC_SETUPTYPE, "Personal"}, {IDC_INSTALLKIND, "Complete"}, {IDC_HOMEDIR, kLongestHome},
        {IDC_USERDIR, kLongestUser}}},
      {IDD_CONFIRM,
       {{IDC_HOMEPROMPT, "Shared Directory:"}, {IDC_USERLABEL, ""}, {IDC_SETUPTYPE, "Shared"},
        {IDC_INSTALLKIND, "Update"}, {IDC_HOMEDIR, kLongestHome}}},
      {IDD_FONTS, {}},
  };
  for (const TemplateCase& c : cases) {
    const DialogTemplate* dialogTemplate = programResources().findDialog(c.id);
    // Must be fatal: the pointer is dereferenced when the dialog is created, just below.
    ASSERT_NE(dialogTemplate, nullptr) << c.id;
    // Created without a dialog procedure, so no program code fills in the controls; the texts set
    // below are what the layout has to deal with.
    auto dialog = createDialog(*dialogTemplate, nullptr, nullptr);
    SetWindowText(dialog.get(), kLongestTitle.c_str());
    // Has to come before expectFits, which measures the controls with the texts they hold at that
    // moment.
    for (const auto& [id, text] : c.texts) SetDlgItemText(dialog.get(), id, text.c_str());
    expectFits(dialog.get(), "dialog " + std::to_string(c.id));
  }
}

// The messages with their variable parts at full length: paths of 40, 64 or 79 characters, a name
// of 39, and the largest 16-bit unsigned and 32-bit signed numbers for the disk space. A message
// added to Setup needs an entry here to be covered by the two tests that walk this list.
std::vector<std::string> everyMessage() {
  const std::string name(39, 'N');
  return {
      "Are you sure you want to exit Quorix/NT Setup now?",
      "Would you like to perform an installation that can be shared by all users who have not yet performed a "
      "Personal/User installation on this machine?",
      "An image of the setup disks will be copied to the directory:\r\n\r\n" + kLongestHome + "\r\n\r\nIs this correct?",
      "Please run setup again.",
      "Can't start Setup2!",
      "Bad .ins file",
      "Please make sure that you copy to an empty directory.",
      "'" + kLongestUser + "' is too long !",
      "Please specify a full path name for this directory: " + kLongestUser,
      "Invalid Drive!",
      "Please do not install to source directory!",
      "EACCES: " + kLongestUser,
      "For the options you selected, approximately 65535Kb disk space is needed.\r\nAvailable disk space is only "
      "2147483647Kb.\r\n\r\nYou can try to change installation options to reduce disk space requirements by "
      "selecting Retry.\r\nTo proceed with the installation, select Ignore.",
      name + " verion vvvvvvv or later has NOT been installed at the specified directory.\r\n\r\n"
             "Please do a complete installation to upgrade to this new version.",
      "Please do a shared update first.",
      "To use an older version, please do a complete shared installation.",
      "Error in reading: " + kLongestPath + "\r\nSection: INSTALL\r\nKey: FONTSDOVECTOR",
      "Error in writing to " + kLongestPath,
      "Insufficient memory",
  };
}

TEST(TerminalLayoutTest, EveryMessageShowsWholeIn80By24) {
  // The kinds differ in what takes up room beside and below the text: an icon with one button, an
  // icon with three buttons, and three buttons without an icon.
  const UINT kinds[] = {MB_OK | MB_ICONINFORMATION, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2,
                        MB_ABORTRETRYIGNORE};
  for (const std::string& text : everyMessage()) {
    for (UINT kind : kinds) {
      auto box = createDialog(messageBoxTemplate(text, kLongestTitle, kind), nullptr, nullptr);
      // Belongs between creating the box and laying it out: it fits the box to the text and the
      // screen width, and expectFits then measures the result.
      fitMessageBox(box.get(), text, kScreenWidth);
      // The first 30 characters are enough to tell the messages apart in a failure; substr copes
      // with shorter texts such as "Bad .ins file".
      expectFits(box.get(), "box \"" + text.substr(0, 30) + "\"");
    }
  }
}

TEST(TerminalLayoutTest, AMessageBoxWrapsAtTheScreensWidth) {
  // 40 and 60 force more wrapping than the normal screen does, and 200 shows that a wide terminal
  // does not stretch a box beyond 80 columns.
  for (const int width : {40, 60, 80, 200}) {
    for (const std::string& text : everyMessage()) {
      auto box = createDialog(messageBoxTemplate(text, "Setup", MB_ABORTRETRYIGNORE), nullptr, nullptr);
      fitMessageBox(box.get(), text, width);
      const DialogCells cells = layoutDialog(box.get(), width);
      // The limit is the smaller of the two widths: 40 at width 40, but 80 at width 200.
      EXPECT_LE(cells.width, std::min(width, 80)) << width << ": " << text;
      // Only width and whole captions are checked at these sizes. The limit of 23 rows belongs to
      // the 80 by 24 screen and is left to the test above.
      for (const ControlCells& item : cells.controls) expectWhole(item, "box at " + std::to_string(width));
    }
  }
}

TEST(TerminalLayoutTest, AMessageBoxIsAsWideAsItsTextNeeds) {
  // This text has 53 characters, so with the 11 cells around it the box is 64 wide. That is below
  // 80, and the text stays on one line, which the expected height relies on.
  const std::string text = "Please make sure that you copy to an empty directory.";
  auto box = createDialog(messageBoxTemplate(text, "Setup", MB_OK | MB_ICONINFORMATION), nullptr, nullptr);
  fitMessageBox(box.get(), text, kScreenWidth);
  const DialogCells cells = layoutDialog(box.get(), kScreenWidth);
  // Frame, margin, "(i)", gap, the text, margin, frame.
  EXPECT_EQ(cells.width, 1 + 2 + 3 + 2 + static_cast<int>(text.size()) + 2 + 1);
  EXPECT_EQ(cells.height, 1 + 1 + 1 + 1 + 1 + 1 + 1);  // frame, blank, text, blank, buttons, blank, frame
  // A short text in a box the buttons widen: the buttons stay in the middle.
  auto yesNo = createDialog(messageBoxTemplate("Go?", "Setup", MB_YESNO), nullptr, nullptr);
  fitMessageBox(yesNo.get(), "Go?", kScreenWidth);
  const DialogCells small = layoutDialog(yesNo.get(), kScreenWidth);
  // MB_YESNO asks for no icon, so control 0 is the text and the buttons follow as 1 and 2. An icon
  // in the flags would shift these indexes.
  const CellRect yes = small.controls[1].box;
  const CellRect no = small.controls[2].box;
  // The cells left of Yes must equal those right of No, counted inside the frame. In a client area
  // of 20 columns, a Yes at column 3 needs a No that ends at right() 17.
  EXPECT_EQ(yes.col, (small.width - 2) - no.right());
}

TEST(TerminalLayoutTest, RadioButtonsKeepACellFromTheFramesOfTheirGroup) {
  auto dialog = createDialog(*programResources().findDialog(IDD_SETUPTYPE), nullptr, nullptr);
  const DialogCells cells = layoutDialog(dialog.get(), kScreenWidth);
  for (const ControlCells& group : cells.controls) {
    if (!group.control->isGroupBox()) continue;
    for (const ControlCells& item : cells.controls) {
      if (!item.control->isRadioButton()) continue;
      const CellRect& box = item.box;
      // A radio button is matched to a group by its starting column alone; those that start
      // outside the group's columns are passed over.
      if (box.col < group.box.col || box.col >= group.box.right()) continue;
      // Two cells from the group's edge: one is the frame, the other stays blank.
      EXPECT_GE(box.col, group.box.col + 2) << item.control->text;
      // Measured by the caption's width and not by the box, because the box may be wider than what
      // is drawn. With a group that ends at right() 20, the frame is in column 19 and column 18
      // stays blank, so the caption may end at 18 at most.
      EXPECT_LE(box.col + captionWidth(item.control), group.box.right() - 2) << item.control->text;
    }
  }
}

// A single-line field: text, caret, and the first column it shows.
struct FieldCase {
  std::size_t length;
  std::size_t caret;
  // The first column left over from earlier, which can be stale for the new text and caret;
  // firstAfter is what applyLayout must turn it into.
  std::size_t firstBefore;
  std::size_t firstAfter;
};

TEST(TerminalLayoutTest, AFieldShowsATextThatFitsWholeAndAlwaysTheCaret) {
  auto dialog = createDialog(*programResources().findDialog(IDD_HOMEDIR), nullptr, nullptr);
  HWND field = GetDlgItem(dialog.get(), IDC_HOMEDIR);
  const DialogCells cells = layoutDialog(dialog.get(), kScreenWidth);
  // The first applyLayout gives the field its visibleColumns, which the next line reads and the
  // cases are built from.
  applyLayout(cells);
  const auto columns = static_cast<std::size_t>(field->edit.visibleColumns);
  // A caret at the end of a scrolled text needs a cell of its own: with C columns and C + 17
  // characters, the view from 18 ends at column 18 + C - 1 = C + 17, where the caret stands. A
  // text of exactly C characters is the exception: it is shown whole from column 0, although the
  // caret then stands just past the last cell.
  const FieldCase cases[] = {
      {columns, columns, 6, 0},                         // fits exactly, caret at its end
      {columns - 1, columns - 1, 6, 0},                 // fits with room
      {columns + 17, columns + 17, 0, 18},              // too long: the caret at the end shows
      {1, 1, 18, 0},                                    // typed over a selection: what is typed shows
      {columns + 30, 5, 40, 5},                         // the caret moved back before the first column
      {columns + 30, columns + 20, 0, 21},              // the caret moved past the last column
      {columns + 30, columns + 30, columns + 10, 31},   // no empty columns after the end
  };
  for (const FieldCase& c : cases) {
    field->text = std::string(c.length, 'x');
    // Equal start and end mean an empty selection, which puts the caret at that position.
    field->edit.selStart = field->edit.selEnd = c.caret;
    field->edit.firstColumn = c.firstBefore;
    // The same cells are applied again for every case. The first column is corrected by
    // applyLayout, so no new layout is needed when only text or caret change.
    applyLayout(cells);
    EXPECT_EQ(field->edit.firstColumn, c.firstAfter) << c.length << " " << c.caret << " " << c.firstBefore;
  }
}

TEST(TerminalLayoutTest, AnOpenListShowsTheChosenEntry) {
  auto dialog = createDialog(*programResources().findDialog(IDD_CONFIRM), nullptr, nullptr);
  HWND combo = GetDlgItem(dialog.get(), IDC_FONTCOMBO);
  // The seven entries can share one text because the test looks only at indexes.
  for (int i = 0; i < 7; ++i) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("font"));
  const DialogCells cells = layoutDialog(dialog.get(), kScreenWidth);
  const struct {
    // With five rows, entry 6 needs the top at 2 (rows 2 to 6), and entry 0 needs it at 0. Entry 3
    // already shows from top 1, so nothing moves. With no entry chosen (-1), a top of 5 would
    // leave three rows empty, and it goes back to 7 - 5 = 2.
    int current, topBefore, topAfter;
  } cases[] = {{6, 0, 2}, {0, 1, 0}, {3, 1, 1}, {-1, 5, 2}};  // five rows of seven entries
  EXPECT_EQ(droppedRows(combo), 5);  // what dialog 400 has room for below the combo box
  for (const auto& c : cases) {
    combo->list.current = c.current;
    combo->list.top = c.topBefore;
    // Set anew for each case, as the top entry matters only while the list is open.
    combo->list.dropped = true;
    applyLayout(cells);
    EXPECT_EQ(combo->list.top, c.topAfter) << c.current;
  }
}

// ---------------------------------------------------------------------------
// Keys as terminals send them.

struct SequenceCase {
  // What follows the escape character, without that character itself: the up arrow, ESC [ A, is
  // written "[A".
  const char* body;
  DecodedSequence::Meaning meaning;
  int vk;
  bool shift;
  bool alt;
};

TEST(TerminalKeysTest, TheSequencesOfTheKeysThatActAreKnownWhateverTermSays) {
  using M = DecodedSequence::Meaning;
  // The number after the semicolon is one more than a sum of bits: 1 for shift, 2 for alt, 4 for
  // control, 8 for meta. So 4 is 3 + 1, shift with alt, and 9 is 8 + 1, meta, which counts as alt.
  // Control is dropped: 5 gives the plain key.
  const SequenceCase cases[] = {
      {"[A", M::Key, VK_UP, false, false},        {"OA", M::Key, VK_UP, false, false},
      {"[1;3B", M::Key, VK_DOWN, false, true},    {"[1;3A", M::Key, VK_UP, false, true},
      {"[1;2C", M::Key, VK_RIGHT, true, false},   {"[1;4D", M::Key, VK_LEFT, true, true},
      {"[1;9B", M::Key, VK_DOWN, false, true},    {"[1;5B", M::Key, VK_DOWN, false, false},
      {"[Z", M::Key, VK_TAB, true, false},        {"[1~", M::Key, VK_HOME, false, false},
      {"[7~", M::Key, VK_HOME, false, false},     {"[H", M::Key, VK_HOME, false, false},
      {"OH", M::Key, VK_HOME, false, false},      {"[4~", M::Key, VK_END, false, false},
      {"[8~", M::Key, VK_END, false, false},      {"[F", M::Key, VK_END, false, false},
      {"OF", M::Key, VK_END, false, false},       {"[5~", M::Key, VK_PRIOR, false, false},
      {"[6;2~", M::Key, VK_NEXT, true, false},    {"[3~", M::Key, VK_DELETE, false, false},
      {"OP", M::Key, VK_F1, false, false},        {"[11~", M::Key, VK_F1, false, false},
      {"[[A", M::Key, VK_F1, false, false},       {"[1;3P", M::Key, VK_F1, false, true},
      {"OS", M::Key, VK_F4, false, false},        {"[14~", M::Key, VK_F4, false, false},
      {"OM", M::Key, VK_RETURN, false, false},    {"[200~", M::PasteStart, 0, false, false},
      {"[201~", M::PasteEnd, 0, false, false},    {"[2~", M::Unknown, 0, false, false},
      {"[99999999~", M::Unknown, 0, false, false}, {"[M", M::Unknown, 0, false, false},
      {"[?1h", M::Unknown, 0, false, false},
  };
  for (const SequenceCase& c : cases) {
    ASSERT_TRUE(sequenceComplete(c.body)) << c.body;
    const DecodedSequence decoded = decodeEscapeSequence(c.body);
    EXPECT_EQ(decoded.meaning, c.meaning) << c.body;
    // A paste mark or an unknown sequence carries no key, so there is nothing more to compare.
    if (c.meaning != M::Key) continue;
    EXPECT_EQ(decoded.key.vk, c.vk) << c.body;
    EXPECT_EQ(decoded.key.shift, c.shift) << c.body;
    EXPECT_EQ(decoded.key.alt, c.alt) << c.body;
  }
  // Prefixes of sequences from the table. "[[" has to wait for one more character, since "[[A" is
  // F1, and "[20" may still become "[200~". If one of these counted as complete, the rest of the
  // key would be left over as separate input.
  for (const char* partial : {"[", "O", "[1", "[1;", "[1;3", "[[", "[20"}) {
    EXPECT_FALSE(sequenceComplete(partial)) << partial;
  }
}

TEST(TerminalKeysTest, CursesNamesOfKeysWithModifiers) {
  // The digit at the end follows the same scheme as in the sequences: 3 is alt, 2 shift, 4 both,
  // and 7 alt with control, of which only alt is kept. A name without a digit, with two digits,
  // with a 9 or with an unknown stem yields no key. Here 9 is refused, although "[1;9B" is
  // accepted as a sequence.
  const struct {
    const char* name;
    std::optional<KeyEvent> key;
  } cases[] = {
      {"kDN3", KeyEvent{VK_DOWN, 0, false, true}}, {"kUP3", KeyEvent{VK_UP, 0, false, true}},
      {"kPRV2", KeyEvent{VK_PRIOR, 0, true, false}}, {"kNXT4", KeyEvent{VK_NEXT, 0, true, true}},
      {"kHOM5", KeyEvent{VK_HOME, 0, false, false}}, {"kLFT7", KeyEvent{VK_LEFT, 0, false, true}},
      {"kDN", std::nullopt}, {"kDN9", std::nullopt}, {"kDN33", std::nullopt}, {"kxIN", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<KeyEvent> key = decodeKeyName(c.name);
    // Fatal, because the lines below read both optionals once the decoded one is known to hold a
    // key.
    ASSERT_EQ(key.has_value(), c.key.has_value()) << c.name;
    if (!key) continue;
    EXPECT_EQ(key->vk, c.key->vk) << c.name;
    EXPECT_EQ(key->shift, c.key->shift) << c.name;
    EXPECT_EQ(key->alt, c.key->alt) << c.name;
  }
}

TEST(TerminalKeysTest, AltSentAsTheEighthBit) {
  // Some terminals send alt by setting the top bit: 'h' is 0x68 and arrives as 0xE8. The decoder
  // has to take the bit off again and report alt beside the letter.
  const std::optional<KeyEvent> h = metaKey(0x80 | 'h');
  ASSERT_TRUE(h);
  EXPECT_EQ(h->ch, 'h');
  EXPECT_TRUE(h->alt);
  const std::optional<KeyEvent> tab = metaKey(0x80 | '\t');
  ASSERT_TRUE(tab);
  // Tab comes back as a virtual key and not as a character, so it can act as the Tab key with alt
  // held.
  EXPECT_EQ(tab->vk, VK_TAB);
  EXPECT_TRUE(tab->alt);
  EXPECT_FALSE(metaKey(0x80 | 0x1B));  // the eight-bit CSI is no key
  EXPECT_FALSE(metaKey(0x80 | 0x01));
  // Without the top bit a byte is an ordinary character and no alt key.
  EXPECT_FALSE(metaKey('h'));
}

// ---------------------------------------------------------------------------
// Texts as the terminal shows them.

TEST(TerminalTextTest, MessagesWrapAtBlanksAndPathsAfterABackslash) {
  // The blank at a break is dropped, while a backslash stays at the end of its line: "c:\quorix\"
  // takes 10 of 12 cells, and "fonts\" no longer fits behind it. A piece longer than the line is
  // cut at the width, but only after the break at the backslash, so "c:\" stands alone before
  // "abcde". An empty source line stays an empty line.
  const struct {
    const char* text;
    std::size_t width;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three", 7, {"one two", "three"}},
      {"c:\\quorix\\fonts\\latin", 12, {"c:\\quorix\\", "fonts\\latin"}},
      {"EACCES: c:\\quorix\\fonts", 12, {"EACCES:", "c:\\quorix\\", "fonts"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"c:\\abcdefgh", 5, {"c:\\", "abcde", "fgh"}},
      {"one\r\n\r\ntwo", 10, {"one", "", "two"}},
  };
  for (const auto& c : cases) EXPECT_EQ(wrapMessage(c.text, c.width), c.lines) << c.text;
}

// Turns glyphs back into a plain string for comparison. Anything beyond ASCII becomes '#', so a
// character that should have been replaced by '?' cannot pass unnoticed.
std::string narrow(const GlyphLine& line) {
  std::string out;
  for (const Glyph& g : line) {
    for (wchar_t c : g.chars) out += c < 0x80 ? static_cast<char>(c) : '#';
  }
  return out;
}

// Switches the character type locale to UTF-8 for one test. The locale belongs to the whole
// process, so the destructor puts the earlier one back for the tests that run after it.
class Utf8Locale {
 public:
  // Passing nullptr only asks for the current name. It is copied into a string before the switch,
  // because a later setlocale call may overwrite the storage that the returned pointer refers to.
  Utf8Locale() : previous_(std::setlocale(LC_CTYPE, nullptr)) { std::setlocale(LC_CTYPE, "C.UTF-8"); }
  ~Utf8Locale() { std::setlocale(LC_CTYPE, previous_.c_str()); }

 private:
  std::string previous_;
};

TEST(TerminalTextTest, HelpTextIsUtf8AndWhatCannotBeShownIsAQuestionMark) {
  const Utf8Locale utf8;
  // The literal is split before "e" because a hex escape takes in every hex digit that follows,
  // and 'e' is one.
  const GlyphLine mixed = glyphsOf("Gr\xC3\xB6\xC3\x9F" "e \xE2\x9C\x93\tok", true);
  // Ten glyphs from more bytes than that: G, r, o with dots, sharp s, e, blank, check mark, tab,
  // o, k. Fatal, as the lines below index into the line.
  ASSERT_EQ(mixed.size(), 10u);
  EXPECT_EQ(mixed[2].chars, L"\u00F6");
  EXPECT_EQ(mixed[6].chars, L"\u2713");
  EXPECT_EQ(mixed[7].chars, L" ");  // a tab is a blank
  // With false as the second argument, anything beyond ASCII turns into a question mark, one for a
  // character and not for a byte: the three bytes of the check mark give a single "?".
  EXPECT_EQ(narrow(glyphsOf("Gr\xC3\xB6\xC3\x9F" "e \xE2\x9C\x93", false)), "Gr??e ?");
  // Malformed bytes: a lone continuation, an overlong form, a cut-off
  // sequence, a surrogate, a control character: one "?" each.
  EXPECT_EQ(narrow(glyphsOf("a\x80" "b\xC0\xAF" "c\xE2\x9C" "d\xED\xA0\x80" "e\x01", true)),
            "a?b??c?d???e?");
  // A combining accent goes with its letter; a wide character fills two cells.
  const GlyphLine accent = glyphsOf("e\xCC\x81x", true);
  // The letter and its accent share one glyph, so three characters give two glyphs and the accent
  // takes no cell of its own.
  ASSERT_EQ(accent.size(), 2u);
  EXPECT_EQ(accent[0].chars, L"e\u0301");
  const GlyphLine wide = glyphsOf("\xE6\xBC\xA2" "a", true);
  ASSERT_EQ(wide.size(), 2u);
  EXPECT_EQ(wide[0].width, 2);
  // Width is counted in cells, not in glyphs: 2 for the wide character and 1 for the letter.
  EXPECT_EQ(widthOf(wide), 3);
}

TEST(TerminalTextTest, HelpLinesWrapByCellsAndTheTitleIsTheFirstLine) {
  const Utf8Locale utf8;
  const GlyphLine wide = glyphsOf("\xE6\xBC\xA2\xE6\xBC\xA2\xE6\xBC\xA2", true);  // three wide glyphs
  // Two wide glyphs fill 4 of the 5 cells, and the third needs 2, so it moves to a second line and
  // the fifth cell stays empty.
  const std::vector<GlyphLine> lines = wrapGlyphs(wide, 5);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(widthOf(lines[0]), 4);  // a wide glyph is never split
  // The mark takes one of the cells allowed, so three letters remain in four cells. A text that
  // just fits is left as it is, without a mark.
  EXPECT_EQ(narrow(fitGlyphs(glyphsOf("abcdef", true), 4, L'>')), "abc>");
  EXPECT_EQ(narrow(fitGlyphs(glyphsOf("abcd", true), 4, L'>')), "abcd");

  // Blank lines before the title and between title and body are skipped. The title is not wrapped,
  // though its 14 characters exceed the width of 8; the body is, so "one two three" gives two
  // lines and "four" the third.
  const HelpText text = helpText({"", "  ", "Choosing fonts", "", "", "one two three", "four"}, 8, true);
  EXPECT_EQ(narrow(text.title), "Choosing fonts");
  ASSERT_EQ(text.lines.size(), 3u);
  EXPECT_EQ(narrow(text.lines[0]), "one two");
  EXPECT_EQ(narrow(text.lines[2]), "four");
  // Without any text the title falls back to "Help", so a help window is never untitled.
  EXPECT_EQ(narrow(helpText({}, 8, true).title), "Help");
}

TEST(TerminalTextTest, AWrappedHelpLineGoesOnAtItsIndent) {
  auto wrapped = [](const std::string& line, int width) {
    std::vector<std::string> out;
    for (const GlyphLine& part : wrapAtIndent(glyphsOf(line, true), width)) out.push_back(narrow(part));
    return out;
  };
  EXPECT_EQ(wrapped("    one two three four", 12), (std::vector<std::string>{"    one two", "    three", "    four"}));
  EXPECT_EQ(wrapped("Personal   installs it", 12), (std::vector<std::string>{"Personal  ", "installs it"}));
  // An indent of more than half the width would leave too little room.
  EXPECT_EQ(wrapped("        aaa bbb ccc", 12), (std::vector<std::string>{"        aaa", "bbb ccc"}));
  EXPECT_EQ(wrapped("  short", 12), (std::vector<std::string>{"  short"}));
}

// A topic of `count` lines of `width` characters after its title.
std::vector<std::string> topicOf(int count, int width) {
  std::vector<std::string> lines = {"A title", ""};
  for (int i = 0; i < count; ++i) lines.push_back(std::string(static_cast<std::size_t>(width), 'a'));
  return lines;
}

TEST(TerminalHelpTest, TheHelpWindowFitsItsLongestLineAndItsLinesOnTheScreen) {
  const struct {
    const char* name;
    std::vector<std::string> topic;
    ScreenSize screen;  // less the key line
    CellRect area;
    std::size_t rowsOfText;
  } cases[] = {
      {"a long topic at 80x24", topicOf(30, 70), {80, 23}, {3, 1, 74, 21}, 30},
      {"the same at 160x30: wider screens add nothing", topicOf(30, 70), {160, 29}, {43, 1, 74, 27}, 30},
      {"a short topic: no narrower than its keys need", topicOf(2, 10), {80, 23}, {25, 9, 30, 4}, 2},
      {"a line wider than the screen wraps", topicOf(1, 100), {80, 23}, {1, 9, 78, 4}, 2},
      {"a small screen leaves no desk around it", topicOf(30, 70), {36, 10}, {0, 0, 36, 10}, 90},
  };
  for (const auto& c : cases) {
    const HelpWindow window = layoutHelpWindow(c.topic, c.screen, false);
    EXPECT_EQ(window.area.col, c.area.col) << c.name;
    EXPECT_EQ(window.area.row, c.area.row) << c.name;
    EXPECT_EQ(window.area.width, c.area.width) << c.name;
    EXPECT_EQ(window.area.height, c.area.height) << c.name;
    EXPECT_EQ(window.text.lines.size(), c.rowsOfText) << c.name;
    EXPECT_EQ(narrow(window.text.title), "A title") << c.name;
  }
  // At 80x24 nineteen rows show, and the last first row fills the window.
  const HelpWindow window = layoutHelpWindow(topicOf(30, 70), {80, 23}, false);
  EXPECT_EQ(window.rows(), 19);
  EXPECT_EQ(window.lastFirstLine(), 11);
}

// ---------------------------------------------------------------------------
// The bottom line.

std::string hintLine(const std::vector<KeyHint>& hints) {
  std::string line;
  for (const KeyHint& hint : hints) line += (line.empty() ? "" : "  ") + hint.key + " " + hint.action;
  return line;
}

std::string hintLine(HWND dialog) { return hintLine(keyHints(dialog)); }

TEST(TerminalHintsTest, TheBottomLineNamesTheKeysThatActHere) {
  auto dialog = createDialog(*programResources().findDialog(IDD_SETUPTYPE), nullptr, nullptr);
  SetFocus(GetDlgItem(dialog.get(), IDC_PERSONAL));
  EXPECT_EQ(hintLine(dialog.get()), "Tab next  Space choose  Enter OK  Esc Cancel  F1 Help");
  // The help window takes the keys while it is open.
  EXPECT_EQ(hintLine(helpKeyHints(true)), "Up/Down scroll  PgUp/PgDn page  F1/Esc close help");
  EXPECT_EQ(hintLine(helpKeyHints(false)), "F1/Esc close help");
  SetFocus(GetDlgItem(dialog.get(), IDC_CANCEL));
  EXPECT_EQ(hintLine(dialog.get()), "Tab next  Space press  Enter Cancel  Esc Cancel  F1 Help");
  EnableWindow(GetDlgItem(dialog.get(), IDC_HELPBUTTON), 0);
  EXPECT_EQ(hintLine(dialog.get()), "Tab next  Space press  Enter Cancel  Esc Cancel");

  auto confirm = createDialog(*programResources().findDialog(IDD_CONFIRM), nullptr, nullptr);
  HWND combo = GetDlgItem(confirm.get(), IDC_FONTCOMBO);
  SetFocus(combo);
  EXPECT_EQ(hintLine(confirm.get()), "Tab next  Alt+Down list  Enter Start  Esc Cancel  F1 Help");
  SendMessage(combo, CB_SHOWDROPDOWN, 1, 0);
  EXPECT_EQ(hintLine(confirm.get()), "Up/Down choose  Enter close list  F1 Help");

  const struct {
    UINT type;
    const char* line;
  } boxes[] = {
      {MB_OK, "Space press  Enter OK  Esc OK"},
      {MB_YESNO, "Tab next  Space press  Enter Yes"},
      {MB_YESNO | MB_DEFBUTTON2, "Tab next  Space press  Enter No"},
      {MB_ABORTRETRYIGNORE, "Tab next  Space press  Enter Abort"},
      {MB_OKCANCEL, "Tab next  Space press  Enter OK  Esc Cancel"},
  };
  for (const auto& b : boxes) {
    auto box = createDialog(messageBoxTemplate("text", "Setup", b.type), messageBoxProc, nullptr);
    ModalScope modal(box.get());
    initDialog(box.get());
    EXPECT_EQ(hintLine(box.get()), b.line) << b.type;
  }
}

TEST(TerminalLayoutTest, ClicksLandOnTheControlUnderThem) {
  const DialogTemplate* dialogTemplate = programResources().findDialog(IDD_FONTS);
  auto dialog = createDialog(*dialogTemplate, nullptr, nullptr);
  HWND list = GetDlgItem(dialog.get(), IDC_FONTLIST);
  const DialogCells cells = layoutDialog(dialog.get(), kScreenWidth);
  CellRect box;
  // Picks the list's box out of the layout. It counts from inside the dialog's frame, while
  // hitTest counts from the outer corner, so the points below are one cell further right and down.
  for (const ControlCells& item : cells.controls) {
    if (item.control == list) box = item.box;
  }
  // From the dialog's outer top left: one cell of frame.
  const Hit second = hitTest(cells, box.col + 3, box.row + 3);
  EXPECT_EQ(second.control, list);
  EXPECT_EQ(second.part, Hit::Part::Content);
  // Down from box.row: one row for the dialog's frame and one for the list's frame lead to the
  // first entry at + 2, so + 3 is the second entry, row 1 counted from zero.
  EXPECT_EQ(second.row, 1);  // below the list's own frame line, the second entry
  // In outer coordinates box.right() is the list's last column, its right frame side, where the
  // scroll arrows are. Row + 2 is beside the first entry, and bottom() - 1 beside the last visible
  // one.
  EXPECT_EQ(hitTest(cells, box.right(), box.row + 2).part, Hit::Part::ScrollUp);
  EXPECT_EQ(hitTest(cells, box.right(), box.bottom() - 1).part, Hit::Part::ScrollDown);
  EXPECT_EQ(hitTest(cells, 0, 0).part, Hit::Part::None);
}

}  // namespace
}  // namespace qrz
