// setup.rc as the program reads it, and the reader's refusal of bad
// scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/program_resources.h"
#include "dialog/resource_script.h"
#include "dialog/win_calls.h"
#include "dialog/win_types.h"
#include "setupdlg.h"

namespace qrz {
namespace {

// One row of the expected table, in the order a control statement is read: class, id, text, place
// and size, and two style bits. An id of -1 marks a control that shares its id with others, so
// rows are matched by position and not by id.
struct ExpectedControl {
  const char* className;
  int id;
  const char* text;
  int x, y, cx, cy;
  bool tabStop;
  bool group;
};

// Holds the size and the controls of one template. The order of the controls is part of what is
// checked, because the dialog manager's tab order follows it.
struct ExpectedDialog {
  int id;
  int cx, cy;
  std::vector<ExpectedControl> controls;
};

// Gives the full contents of the five templates as literal numbers rather than the names of
// setupdlg.h, so a changed define there shows up as a difference instead of moving both sides
// together. Moving or adding a control in the script means changing the same row here, at the same
// index.
std::vector<ExpectedDialog> expectedDialogs() {
  return {
      {600, 205, 96,
       {{"Button", -1, "Type of &Setup", 6, 9, 105, 39, false, true},
        {"Button", 606, "Personal", 12, 21, 39, 10, false, false},
        {"Button", 605, "User", 12, 33, 39, 10, false, false},
        {"Button", 603, "Shared", 72, 21, 36, 10, false, false},
        {"Button", 604, "Copy", 72, 33, 33, 10, false, false},
        {"Button", -1, "&Installation", 120, 9, 84, 39, false, true},
        {"Button", 601, "Complete", 129, 21, 48, 10, true, false},
        {"Button", 602, "Update", 129, 33, 39, 10, false, false},
        {"Button", 1, "OK", 18, 60, 45, 15, true, false},
        {"Button", 2, "Cancel", 78, 60, 45, 15, true, false},
        {"Button", 110, "&Help", 138, 60, 47, 15, true, false},
        {"Static", -1, "Choose the type of setup, then press OK.", 0, 81, 205, 10, false, true}}},
      {100, 202, 66,
       {{"Static", 103, "", 5, 12, 184, 8, false, true},
        {"Edit", 102, "", 5, 23, 192, 12, true, false},
        {"Button", 1, "OK", 17, 45, 45, 15, true, false},
        {"Button", 2, "Cancel", 77, 45, 45, 15, true, false},
        {"Button", 110, "&Help", 137, 45, 47, 15, true, false}}},
      {200, 226, 92,
       {{"Edit", 201, "", 8, 49, 210, 12, true, false},
        {"Button", 1, "OK", 29, 70, 45, 15, true, false},
        {"Button", 2, "Cancel", 89, 70, 45, 15, true, false},
        {"Static", -1, "You specified the home directory for Quorix/NT as:", 8, 9, 208, 8, false, true},
        {"Button", 110, "&Help", 149, 70, 47, 15, true, false},
        {"Static", 102, "", 8, 21, 207, 10, false, true},
        {"Static", -1, "Now please specify your &user directory:", 8, 37, 206, 8, false, true}}},
      {400, 250, 126,
       {{"Static", -1, "You have selected the following configuration for installation:", 10, 10, 225, 8, false, true},
        {"Static", -1, "Setup:", 10, 23, 60, 8, false, true},
        {"Static", 402, "", 80, 23, 149, 8, false, true},
        {"Static", -1, "Install:", 10, 33, 60, 8, false, true},
        {"Static", 401, "", 80, 33, 149, 8, false, true},
        {"Static", 103, "Home Directory:", 10, 43, 60, 8, false, true},
        {"Static", 102, "", 80, 43, 149, 8, false, true},
        {"Static", 405, "User Directory:", 10, 54, 60, 8, false, true},
        {"Static", 201, "", 80, 54, 149, 8, false, true},
        {"Static", 501, "&Fonts:", 9, 73, 60, 8, false, true},
        {"ComboBox", 506, "", 80, 73, 75, 31, true, false},
        {"Button", 1, "&Start", 28, 105, 35, 15, true, false},
        {"Button", 2, "Cancel", 79, 105, 35, 15, true, false},
        {"Button", 404, "&Retry", 130, 106, 40, 14, true, false},
        {"Button", 110, "&Help", 186, 105, 35, 15, true, false}}},
      {500, 249, 90,
       {{"Static", -1, "Please select the &fonts you want to use:", 5, 8, 137, 10, false, true},
        {"ListBox", 505, "", 9, 21, 80, 40, true, false},
        {"Edit", 306, "", 99, 21, 142, 40, false, true},
        {"Button", 1, "OK", 56, 69, 35, 15, true, false},
        {"Button", 2, "Cancel", 107, 69, 35, 15, true, false},
        {"Button", 110, "&Help", 158, 69, 35, 15, true, false}}},
  };
}

TEST(ResourceScriptTest, ProgramTemplatesHoldEveryControlInTabOrder) {
  // A script that failed to parse stops the test here with its own message, before the lookups
  // below fail for a less clear reason.
  ASSERT_EQ(programResourcesError(), "");
  for (const ExpectedDialog& want : expectedDialogs()) {
    const DialogTemplate* dialog = programResources().findDialog(want.id);
    ASSERT_NE(dialog, nullptr) << want.id;
    EXPECT_EQ(dialog->cx, want.cx) << want.id;
    EXPECT_EQ(dialog->cy, want.cy) << want.id;
    // The whole style word is compared, so an extra bit fails as well as one that is not there.
    EXPECT_EQ(dialog->style, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU) << want.id;
    // This must be an ASSERT: the loop below indexes both lists with the same i, which stays in
    // range only when their sizes agree.
    ASSERT_EQ(dialog->controls.size(), want.controls.size()) << want.id;
    for (std::size_t i = 0; i < want.controls.size(); ++i) {
      const ExpectedControl& w = want.controls[i];
      const ControlTemplate& c = dialog->controls[i];
      // The index is needed to tell rows apart in a failure, since several controls of one dialog
      // can have the id -1.
      const std::string where = "dialog " + std::to_string(want.id) + " control " + std::to_string(i);
      EXPECT_EQ(c.className, w.className) << where;
      EXPECT_EQ(c.id, w.id) << where;
      EXPECT_EQ(c.text, w.text) << where;
      EXPECT_EQ(c.x, w.x) << where;
      EXPECT_EQ(c.y, w.y) << where;
      EXPECT_EQ(c.cx, w.cx) << where;
      EXPECT_EQ(c.cy, w.cy) << where;
      // The masked bit is turned into a bool first; the mask alone gives the bit's own value,
      // which would not equal true.
      EXPECT_EQ((c.style & WS_TABSTOP) != 0, w.tabStop) << where;
      EXPECT_EQ((c.style & WS_GROUP) != 0, w.group) << where;
      EXPECT_NE(c.style & WS_VISIBLE, 0u) << where;
    }
  }
}

TEST(ResourceScriptTest, ControlKindsCarryTheirStyles) {
  const ResourceScript& rc = programResources();
  // Returns the style of the first control with this id, or 0 when there is none. An id that
  // repeats within a dialog, such as -1, would reach only its first control.
  const auto styleOf = [&](int dialog, int id) {
    for (const ControlTemplate& c : rc.findDialog(dialog)->controls) {
      if (c.id == id) return c.style;
    }
    return 0u;
  };
  // The button kind is a number in the low bits, not a set of flags, so it is masked out and
  // compared whole. BS_AUTORADIOBUTTON is 9 and BS_DEFPUSHBUTTON is 1 in Windows, so a plain bit
  // test for the second would also accept the first.
  EXPECT_EQ(styleOf(600, IDC_PERSONAL) & BS_TYPEMASK, BS_AUTORADIOBUTTON);
  EXPECT_EQ(styleOf(600, IDC_OK) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(styleOf(600, IDC_CANCEL) & BS_TYPEMASK, BS_PUSHBUTTON);
  // Comparing the masked style with the same set requires all three bits and ignores the others.
  EXPECT_EQ(styleOf(100, IDC_HOMEDIR) & (ES_LOWERCASE | ES_AUTOHSCROLL | WS_BORDER),
            ES_LOWERCASE | ES_AUTOHSCROLL | WS_BORDER);
  EXPECT_EQ(styleOf(500, IDC_FONTDESCRIPTION) & (ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL),
            ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL);
  // LBS_SORT is in the mask but not in the expected value, so it has to be clear. In a sorted list
  // the indexes would no longer follow the order in which the strings were added.
  EXPECT_EQ(styleOf(500, IDC_FONTLIST) & (LBS_MULTIPLESEL | LBS_NOTIFY | LBS_SORT), LBS_MULTIPLESEL | LBS_NOTIFY);
  // The combo box kind is also a number, in the lowest two bits: CBS_DROPDOWNLIST is 3, and
  // CBS_DROPDOWN, which is 2, must not pass for it.
  EXPECT_EQ(styleOf(400, IDC_FONTCOMBO) & 0x3u, CBS_DROPDOWNLIST);
}

TEST(ResourceScriptTest, StringTableHoldsTheMessages) {
  const std::vector<std::pair<int, std::string>> expected = {
      {1000, "For the options you selected, approximately %dKb disk space is needed.\r\n"
             "Available disk space is only %dKb.\r\n\r\n"},
      {1001, "You can try to change installation options to reduce disk space requirements by selecting "
             "Retry.\r\nTo proceed with the installation, select Ignore."},
      {1002, "An image of the setup disks will be copied to the directory:\r\n\r\n%s\r\n\r\nIs this correct?"},
      {2000, "%s verion %s or later has NOT been installed at the specified directory.\r\n\r\n"},
      {2001, "Please do a complete installation to upgrade to this new version."},
      {2002, "Please do a shared update first."},
      {2003, "To use an older version, please do a complete shared installation."},
  };
  for (const auto& [id, text] : expected) {
    char buffer[256];
    // The returned length leaves out the closing NUL. The %d and %s count as ordinary characters,
    // because the text is loaded without being formatted.
    EXPECT_EQ(LoadString(nullptr, static_cast<UINT>(id), buffer, sizeof buffer), static_cast<int>(text.size()));
    EXPECT_EQ(buffer, text) << id;
  }
  char small[8];
  EXPECT_EQ(LoadString(nullptr, 2002, small, sizeof small), 7);  // cut to the buffer, with its NUL
  EXPECT_STREQ(small, "Please ");
  // The buffer still holds "Please " from the call before, so the empty string checked next shows
  // that an unknown id clears the buffer as well as returning 0.
  EXPECT_EQ(LoadString(nullptr, 9999, small, sizeof small), 0);
  EXPECT_STREQ(small, "");
}

// Parses a script with an include callback that knows only ids.h; any other name gives nullopt,
// which the reader must report as an include error.
ResourceScriptResult parse(std::string_view text) {
  return parseResourceScript(text, [](std::string_view name) -> std::optional<std::string> {
    // IDC_Y refers to a name that has no definition. Scripts that include this header still parse
    // as long as they don't use IDC_Y, so a define's value matters only where it is used.
    if (name == "ids.h") return std::string("#define IDD_ONE 7\n#define IDC_X (-1)\n#define IDC_Y IDC_Z\n");
    return std::nullopt;
  });
}

// One script mixes the accepted spellings: braces and BEGIN/END, doubled quotes, a backslash
// escape, a class name in lower case, and a string entry without its comma. Each control then
// shows how its written style combines with the defaults of its statement.
TEST(ResourceScriptTest, StatementsStartFromTheirDefaultStyles) {
  const ResourceScriptResult r = parse(
      "#include \"ids.h\"\n"
      "IDD_ONE DIALOGEX 1, 2, 30, 40, 0\n"
      "STYLE WS_POPUP | WS_CAPTION\nCAPTION \"Say \"\"hi\"\"\"\nFONT 8, \"MS Sans Serif\", 0, 0, 1\n"
      "{\n"
      "  LTEXT \"a\\tb\", IDC_X, 1, 2, 3, 4\n"
      "  PUSHBUTTON \"P\", 5, 1, 2, 3, 4, NOT WS_TABSTOP | WS_GROUP\n"
      "  CONTROL \"R\", 6, \"button\", BS_AUTORADIOBUTTON | WS_TABSTOP, 1, 2, 3, 4\n"
      "  EDITTEXT 7, 1, 2, 3, 4\n"
      "}\n"
      "STRINGTABLE\nBEGIN\n 12, \"twelve\"\n 0x10 \"sixteen\"\nEND\n");
  ASSERT_TRUE(r.ok) << r.error;
  const DialogTemplate& d = r.script.dialogs.at(0);
  EXPECT_EQ(d.id, 7);
  EXPECT_EQ(d.caption, "Say \"hi\"");
  ASSERT_EQ(d.controls.size(), 4u);
  EXPECT_EQ(d.controls[0].text, "a\tb");
  EXPECT_EQ(d.controls[0].id, -1);
  // LTEXT gives no style here, so WS_GROUP comes from the statement itself.
  EXPECT_EQ(d.controls[0].style, WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP);
  // NOT WS_TABSTOP takes away a bit that PUSHBUTTON sets by default, and WS_GROUP is then added to
  // what remains.
  EXPECT_EQ(d.controls[1].style, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_GROUP);
  EXPECT_EQ(d.controls[2].className, "Button");
  // CONTROL adds only WS_CHILD and WS_VISIBLE; the tab stop is there because the script names it.
  EXPECT_EQ(d.controls[2].style, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | WS_TABSTOP);
  EXPECT_EQ(d.controls[3].style, WS_CHILD | WS_VISIBLE | ES_LEFT | WS_BORDER | WS_TABSTOP);
  EXPECT_EQ(r.script.strings.at(12), "twelve");
  EXPECT_EQ(r.script.strings.at(16), "sixteen");
}

TEST(ResourceScriptTest, BadScriptsAreRefusedWithTheirLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"a\", NOSUCH, 1, 2, 3, 4\nEND\n", "line 3: unknown name NOSUCH"},
      {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"open, 1, 2, 3, 4\nEND\n", "line 3: text not closed"},
      {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"a\", 1, 2, 3, 4, 5\n", "END expected"},
      {"#include \"missing.h\"\n", "line 1: cannot include missing.h"},
      {"1 MENU\n", "line 1: DIALOG or STRINGTABLE expected"},
      {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  SLIDER 1, 2, 3, 4, 5\nEND\n", "line 3: unknown control statement"},
      {"#include \"ids.h\"\n1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"a\", IDC_Y, 1, 2, 3, 4\nEND\n",
       "bad value of IDC_Y"},
      {"/* never closed\n", "line 1: comment not closed"},
  };
  for (const auto& [text, error] : cases) {
    const ResourceScriptResult r = parse(text);
    EXPECT_FALSE(r.ok) << text;
    EXPECT_NE(r.error.find(error), std::string::npos) << "got: " << r.error << "\nfor: " << text;
  }
}

// A leads to B and B back to A, so looking up the value would never end unless the reader notices
// or limits it. Only the refusal is checked, not the wording.
TEST(ResourceScriptTest, DefinesThatReferToThemselvesAreRefused) {
  const ResourceScriptResult r = parseResourceScript(
      "#define A B\n#define B A\n1 DIALOG 0, 0, 1, 1\nBEGIN\n LTEXT \"x\", A, 1, 1, 1, 1\nEND\n",
      [](std::string_view) { return std::optional<std::string>(); });
  EXPECT_FALSE(r.ok);
}

// A dialog whose first control has the given identifier expression.
std::string dialogWithId(const std::string& expression) {
  // All the rest of the script is fixed and valid, so a refusal can be put down to the expression.
  return "1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"a\", " + expression + ", 1, 2, 3, 4\nEND\n";
}

// Values are worked out as signed 64-bit numbers, and each step is checked, not just the result.
// In the third expression the first +-1 just reaches the lowest value and the second leaves the
// range. The fourth negates that lowest value, which has no positive counterpart. The last two are
// literals already too large.
TEST(ResourceScriptTest, ArithmeticIsCheckedForOverflow) {
  for (const char* expression : {"1+0x7fffffffffffffff", "0x7fffffffffffffff+1", "-9223372036854775807+-1+-1",
                                 "-(-9223372036854775807+-1)", "9223372036854775808", "0xFFFFFFFFFFFFFFFFF"}) {
    const ResourceScriptResult r = parse(dialogWithId(expression));
    EXPECT_FALSE(r.ok) << expression;
    EXPECT_NE(r.error.find("out of range"), std::string::npos) << expression << ": " << r.error;
  }
  // Values near the limits are fine as long as no step leaves the range.
  const struct {
    const char* expression;
    int id;
  } fits[] = {
      {"-9223372036854775807+9223372036854775806", -1},
      {"-(-9223372036854775807)+-9223372036854775800", 7},
      {"--5", 5},
      {"0x7ffffffe+1", 0x7fffffff},
  };
  // In the second case the negation gives 9223372036854775807, and adding -9223372036854775800
  // leaves 7. The last reaches 0x7fffffff, the largest value a 32-bit int id can hold.
  for (const auto& c : fits) {
    const ResourceScriptResult r = parse(dialogWithId(c.expression));
    ASSERT_TRUE(r.ok) << c.expression << ": " << r.error;
    EXPECT_EQ(r.script.dialogs.at(0).controls.at(0).id, c.id) << c.expression;
  }
}

TEST(ResourceScriptTest, NestingIsBounded) {
  // Deep enough that a reader recursing once per level without a limit could run out of stack
  // instead of returning an error.
  const std::size_t deep = 50000;
  // Parentheses and signs are tried alone and then together, so that neither kind of nesting gets
  // round the limit.
  const std::vector<std::string> scripts = {
      dialogWithId(std::string(deep, '(') + "1" + std::string(deep, ')')),
      dialogWithId(std::string(deep, '-') + "1"),
      dialogWithId(std::string(deep / 2, '-') + std::string(deep / 2, '(') + "1" + std::string(deep / 2, ')')),
  };
  for (const std::string& script : scripts) {
    const ResourceScriptResult r = parse(script);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("nested too deeply"), std::string::npos) << r.error;
  }
  std::string chain;
  // No line break is added between the defines, so each one begins inside the value of the define
  // before it, and the chain nests 50000 deep.
  for (std::size_t i = 0; i < deep; ++i) chain += "#define A" + std::to_string(i) + " ";
  const ResourceScriptResult r = parse(chain + "\n" + dialogWithId("1"));
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("nested too deeply"), std::string::npos) << r.error;
  // What a script really holds is far from the limits.
  const ResourceScriptResult shallow = parse(dialogWithId("((-(((1)))))|-(-(2))"));
  ASSERT_TRUE(shallow.ok) << shallow.error;
  // The left side comes to -1 and the right side to 2. As -1 has all bits set, the id is -1.
  EXPECT_EQ(shallow.script.dialogs.at(0).controls.at(0).id, -1 | 2);
}

}  // namespace
}  // namespace qrz
