// The five templates and every message of the Setup front-end, laid out on
// an 80 by 24 terminal: every caption and every message shows whole, no
// control lies over another, and everything stays on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/dialog_manager.h"
#include "dialog/message_box.h"
#include "dialog/program_resources.h"
#include "dialog/text_lines.h"
#include "dialog/win_calls.h"
#include "host/terminal_layout.h"
#include "setupdlg.h"

namespace qrz {
namespace {

constexpr int kScreenWidth = 80;
constexpr int kScreenHeight = 24;

// The longest caption the dialogs get: a NAME of 39 characters, a version
// of 7, and " - Setup".
const std::string kLongestTitle = std::string(39, 'N') + " " + std::string(7, 'v') + " - Setup";
const std::string kLongestHome = "c:\\" + std::string(37, 'h');  // 40 characters
const std::string kLongestUser = "c:\\" + std::string(61, 'u');  // 64 characters
const std::string kLongestPath = "c:\\" + std::string(76, 'p');  // 79 characters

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
  if (control->kind == WindowClass::Static) {
    std::string shown;
    for (const std::string& line : staticLines(control, item.box.width)) {
      EXPECT_LE(static_cast<int>(line.size()), item.box.width) << where;
      shown += line;
    }
    const std::string expected = (control->style & SS_NOPREFIX) != 0 ? control->text : visibleCaption(control->text);
    EXPECT_EQ(withoutBlanks(shown), withoutBlanks(expected)) << where;
    EXPECT_GE(item.box.height, static_cast<int>(staticLines(control, item.box.width).size())) << where;
  } else {
    EXPECT_GE(item.box.width, captionWidth(control)) << where;
  }
}

bool overlap(const CellRect& a, const CellRect& b) {
  return a.col < b.right() && b.col < a.right() && a.row < b.bottom() && b.row < a.bottom();
}

// A group box frames the controls inside it; only its caption line and its
// sides may not be crossed.
bool crossesGroupBox(const CellRect& group, const CellRect& other) {
  const bool inside = other.col > group.col && other.right() < group.right() && other.row > group.row &&
                      other.bottom() < group.bottom();
  return overlap(group, other) && !inside;
}

void expectFits(HWND dialog, const std::string& name) {
  const DialogCells cells = layoutDialog(dialog, kScreenWidth);
  EXPECT_LE(cells.width, kScreenWidth) << name;
  EXPECT_LE(cells.height, kScreenHeight) << name;
  EXPECT_GE(cells.width, static_cast<int>(dialog->text.size()) + 4) << name << ": its caption";
  const int clientWidth = cells.width - 2;
  const int clientHeight = cells.height - 2;
  for (std::size_t i = 0; i < cells.controls.size(); ++i) {
    const ControlCells& a = cells.controls[i];
    const std::string where = name + " control " + std::to_string(i) + " \"" + a.control->text + "\"";
    expectWhole(a, where);
    EXPECT_GE(a.box.col, 0) << where;
    EXPECT_LE(a.box.right(), clientWidth) << where;
    EXPECT_LE(a.box.bottom(), clientHeight) << where;
    for (std::size_t j = i + 1; j < cells.controls.size(); ++j) {
      const ControlCells& b = cells.controls[j];
      const std::string pair = where + " and control " + std::to_string(j) + " \"" + b.control->text + "\"";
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
    ASSERT_NE(dialogTemplate, nullptr) << c.id;
    auto dialog = createDialog(*dialogTemplate, nullptr, nullptr);
    SetWindowText(dialog.get(), kLongestTitle.c_str());
    for (const auto& [id, text] : c.texts) SetDlgItemText(dialog.get(), id, text.c_str());
    expectFits(dialog.get(), "dialog " + std::to_string(c.id));
  }
}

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
  const UINT kinds[] = {MB_OK | MB_ICONINFORMATION, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2,
                        MB_ABORTRETRYIGNORE};
  for (const std::string& text : everyMessage()) {
    for (UINT kind : kinds) {
      auto box = createDialog(messageBoxTemplate(text, kLongestTitle, kind), nullptr, nullptr);
      expectFits(box.get(), "box \"" + text.substr(0, 30) + "\"");
    }
  }
}

TEST(TerminalLayoutTest, ClicksLandOnTheControlUnderThem) {
  const DialogTemplate* dialogTemplate = programResources().findDialog(IDD_FONTS);
  auto dialog = createDialog(*dialogTemplate, nullptr, nullptr);
  HWND list = GetDlgItem(dialog.get(), IDC_FONTLIST);
  const DialogCells cells = layoutDialog(dialog.get(), kScreenWidth);
  CellRect box;
  for (const ControlCells& item : cells.controls) {
    if (item.control == list) box = item.box;
  }
  // From the dialog's outer top left: one cell of frame.
  const Hit second = hitTest(cells, box.col + 3, box.row + 3);
  EXPECT_EQ(second.control, list);
  EXPECT_EQ(second.part, Hit::Part::Content);
  EXPECT_EQ(second.row, 1);  // below the list's own frame line, the second entry
  EXPECT_EQ(hitTest(cells, box.right(), box.row + 2).part, Hit::Part::ScrollUp);
  EXPECT_EQ(hitTest(cells, box.right(), box.bottom() - 1).part, Hit::Part::ScrollDown);
  EXPECT_EQ(hitTest(cells, 0, 0).part, Hit::Part::None);
}

}  // namespace
}  // namespace qrz
