// Dialog 500: which font sets it lists for which setup, which come up
// selected on an Update, the description beside the list that follows the
// caret and cannot be edited, and what OK keeps of the selection.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "run_flow.h"
#include "support/installation_test.h"

namespace qrz::testing {
namespace {

// The kit's sets in kit order: f1, f2 and f3, which the cases below reach through the letters A, B
// and C of FONTSDOVECTOR. Reordering it changes the positions that the tests expect as selected.
const std::vector<std::string> kCatalogue{"Standard fonts", "Print fonts", "Display fonts"};

// Brings the session to the state dialog 500 starts from by calling the functions that apply each
// choice, so no earlier dialog has to run.
class FontDialogTest : public InstallationTest {
 protected:
  // The kit read, the choices applied as dialogs 600, 100 and 200 do, and
  // dialog 500 run with the actions queued.
  INT_PTR runFontDialog(const Choices& choices) {
    // -1 keeps a kit that was not found apart from the dialog's own results, 1 for OK and 0 for an
    // exit.
    if (locateSource(nullptr) != 1) return -1;
    applySetupType(choices);
    applyHomeDirectory(choices);
    // The Shared choices carry an empty user directory, so this step depends on the flag that the
    // setup type leaves in the session.
    if (session().installsUser == 1) applyUserDirectory(choices);
    return runDialog(IDD_FONTS, FontSelectionDialog);
  }
  // The home installation's install.ini with this FONTSDOVECTOR (none:
  // without the key).
  void installHome(const std::optional<std::string>& fontsVector) const {
    // Without the key the file still exists and has its version section, so a test can tell a
    // missing key from a missing file.
    ScriptText ini;
    ini.set("version", "QRZVERSION", "4.0");
    if (fontsVector) ini.set("INSTALL", "FONTSDOVECTOR", *fontsVector);
    writeKitFile("C:\\qrz\\install.ini", ini.text());
  }
  std::vector<int> selectedIndexes() const {
    // Only the first selectedFontCount entries of the array count; whatever lies behind them is
    // ignored.
    const SetupSession& s = session();
    return std::vector<int>(s.selectedFontIndexes, s.selectedFontIndexes + s.selectedFontCount);
  }
};

// The choices all name c:\qrz as home, the directory installHome writes install.ini into; another
// path here would leave the dialog without that file.
const Choices kPersonal{SetupType::Personal, InstallKind::Complete, "c:\\qrz", "c:\\qrz\\usr"};
const Choices kPersonalUpdate{SetupType::Personal, InstallKind::Update, "c:\\qrz", "c:\\qrz\\usr"};
const Choices kSharedUpdate{SetupType::Shared, InstallKind::Update, "c:\\qrz", ""};
const Choices kUser{SetupType::User, InstallKind::Complete, "c:\\qrz", "c:\\users\\me"};
const Choices kUserUpdate{SetupType::User, InstallKind::Update, "c:\\qrz", "c:\\users\\me"};

struct PreselectionCase {
  const char* name;
  Choices choices;
  std::optional<std::string> homeFontsVector;  // none: install.ini without the key
  // An empty map means that the test writes nothing to that registry at all.
  std::map<std::string, std::string> userRegistry;
  std::map<std::string, std::string> defaultUserRegistry;
  bool sharedForAllUsers;
  std::vector<std::string> listed;
  // Positions in listed, not in the catalogue: with Print fonts listed before Standard fonts, a
  // selected f1 is 1.
  std::vector<int> selected;
  std::vector<std::string> messages;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const PreselectionCase& c, std::ostream* out) { *out << c.name; }

// "MAC" on a Personal Update gives {0, 2}: M names no set, A is catalogue entry 0 and C entry 2. A
// User setup lists the home's sets instead, so "MBA" puts Print fonts at 0 and Standard fonts at
// 1, and USERFONTS picks among these by section name. In the last case the user's own f2 would
// select 0; the expected 1 shows that f1 was read from the default user.
const PreselectionCase kPreselections[] = {
    {"CompleteListsTheCatalogueUnselected", kPersonal, "MAC", {}, {}, false, kCatalogue, {}, {}},
    {"PersonalUpdateSelectsTheInstalledSets", kPersonalUpdate, "MAC", {}, {}, false, kCatalogue, {0, 2}, {}},
    {"SharedUpdateMiscAndUnknownLettersSelectNothing", kSharedUpdate, "MCZ", {}, {}, false, kCatalogue, {2}, {}},
    {"UpdateWithoutFontsDoVectorSaysSo", kPersonalUpdate, std::nullopt, {}, {}, false, kCatalogue, {},
     {"Error in reading: c:\\qrz\\install.ini\r\nSection: INSTALL\r\nKey: FONTSDOVECTOR"}},
    {"UserListsTheHomeSetsInTheirOrder", kUser, "MBA", {{"USERFONTS", "f1 f2"}}, {}, false,
     {"Print fonts", "Standard fonts"}, {}, {}},
    {"UserUpdateNamesReversedAndInOtherCase", kUserUpdate, "MBA", {{"USERFONTS", "F1 F2"}}, {}, false,
     {"Print fonts", "Standard fonts"}, {0, 1}, {}},
    {"UserUpdateNameBetweenThatMatchesNothing", kUserUpdate, "MBA", {{"USERFONTS", "F1 nothing f2"}}, {}, false,
     {"Print fonts", "Standard fonts"}, {0, 1}, {}},
    {"UserUpdateWithoutUserFonts", kUserUpdate, "MBA", {}, {}, false, {"Print fonts", "Standard fonts"}, {}, {}},
    {"UserUpdateNamingASetTheHomeLacks", kUserUpdate, "MBA", {{"USERFONTS", "f3"}}, {}, false,
     {"Print fonts", "Standard fonts"}, {}, {}},
    {"UserListLeavesOutUnknownLetters", kUserUpdate, "MZB", {{"USERFONTS", "f2"}}, {}, false, {"Print fonts"}, {0},
     {}},
    {"SharedForAllUsersReadsTheDefaultUser", kUserUpdate, "MBA", {{"USERFONTS", "f2"}}, {{"USERFONTS", "f1"}}, true,
     {"Print fonts", "Standard fonts"}, {1}, {}},
};

class Preselection : public FontDialogTest, public ::testing::WithParamInterface<PreselectionCase> {};

TEST_P(Preselection, ListsAndSelectsTheSetsOfTheSetup) {
  const PreselectionCase& c = GetParam();
  makeKit("C:\\KIT");
  installHome(c.homeFontsVector);
  if (!c.userRegistry.empty()) userRegistry(c.userRegistry);
  if (!c.defaultUserRegistry.empty()) defaultUserRegistry(c.defaultUserRegistry);
  // One OK for each expected box, queued ahead of the recording because the box has to be answered
  // before the list can be looked at.
  for (std::size_t i = 0; i < c.messages.size(); ++i) host.answer(IDOK);
  host.record(IDC_FONTLIST).click(IDOK);
  // Set directly, in place of the question an administrator answers after dialog 600.
  session().sharedForAllUsers = c.sharedForAllUsers ? 1 : 0;

  EXPECT_EQ(runFontDialog(c.choices), 1);

  ASSERT_EQ(host.states().size(), 1u);
  EXPECT_EQ(host.states()[0].items, c.listed);
  EXPECT_EQ(host.states()[0].selected, c.selected);
  EXPECT_EQ(messageTexts(), c.messages);
  EXPECT_EQ(selectedIndexes(), c.selected) << "OK keeps what was selected";
}

// The case names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(EachSetup, Preselection, ::testing::ValuesIn(kPreselections),
                         [](const ::testing::TestParamInfo<PreselectionCase>& info) { return info.param.name; });

// What the user directory's acceptance prepares: whether the dialog shows
// in this pass, and the User list.
TEST_F(FontDialogTest, TheHomeFontListDecidesWhetherTheDialogShows) {
  // The first case has no FONTSDOVECTOR and still asks, because a setup with a home part does not
  // depend on the installed sets. In the others the dialog shows only if at least one letter names
  // a set.
  const struct {
    const char* what;
    int installsHome;
    std::optional<std::string> fontsVector;
    int askFonts;
    std::vector<std::string> listed;
  } cases[] = {
      {"a home part always", 1, std::nullopt, 1, {}},
      {"no install.ini key", 0, std::nullopt, 0, {}},
      {"the misc letter alone", 0, "M", 0, {}},
      {"one set", 0, "MC", 1, {"Display fonts"}},
      {"in the home's order, unknown letters left out", 0, "MCZA", 1, {"Display fonts", "Standard fonts"}},
      {"only letters that name no set", 0, "MZQ", 0, {}},
  };
  makeKit("C:\\KIT");
  ASSERT_EQ(locateSource(nullptr), 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    installHome(c.fontsVector);
    SetupSession& s = session();
    // The session lives on through all rounds, so each one sets its inputs again. The count of 2
    // stands for a selection from an earlier pass, which must survive when the dialog shows and
    // drop to 0 when it does not.
    s.installsHome = c.installsHome;
    s.homeIniPath.assign("c:\\qrz\\install.ini");
    s.activeFontCount = 0;
    s.selectedFontCount = 2;
    loadHomeFontList();
    EXPECT_EQ(s.askFonts, c.askFonts);
    // The list in use must be the home's, not the kit's catalogue, even when it turns out empty.
    EXPECT_EQ(s.activeFontList, &s.installedFontList);
    std::vector<std::string> listed;
    for (int i = 0; i < s.activeFontCount; ++i) {
      listed.push_back(s.installedFontList[static_cast<std::size_t>(i)]->title.get());
    }
    EXPECT_EQ(listed, c.listed);
    EXPECT_EQ(s.selectedFontCount, c.askFonts == 0 ? 0 : 2) << "a pass without the dialog has no selection";
  }
}

// Descriptions of eight lines for f1 (more than the box shows), one for
// f2 and two for f3.
ScriptText describedKit() {
  ScriptText kit = standardScript();
  kit.set("f2", "NLINES", "1");
  kit.set("f1", "NLINES", "8");
  // Starts at 2 because L1 comes from the standard script, where it repeats the set's title.
  for (int i = 2; i <= 8; ++i) kit.set("f1", "L" + std::to_string(i), "line " + std::to_string(i));
  kit.set("f3", "NLINES", "2").set("f3", "L2", "for screens");
  return kit;
}

// Each line ends with a line break, the last one too.
const std::string kF1Description =
    "Standard fonts\r\nline 2\r\nline 3\r\nline 4\r\nline 5\r\nline 6\r\nline 7\r\nline 8\r\n";
const std::string kF3Description = "Display fonts\r\nfor screens\r\n";

TEST_F(FontDialogTest, OpensWithTheFirstDescriptionAndTheFocusOnTheList) {
  makeKit("C:\\KIT", describedKit());
  // The order of recording fixes the indexes below: states()[0] is the description, states()[1]
  // the list.
  host.record(IDC_FONTDESCRIPTION).record(IDC_FONTLIST).click(IDOK);
  EXPECT_EQ(runFontDialog(kPersonal), 1);
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].caption, "Quorix/NT 4.0 - Setup");
  EXPECT_EQ(host.states()[0].text, kF1Description);
  EXPECT_TRUE(host.states()[1].focused);
  EXPECT_EQ(session().helpContext, IDD_FONTS);
  EXPECT_EQ(session().currentFontIndex, 0);
}

// Every notification of the list shows the description of the entry with
// the caret: moved to by the keyboard, or clicked to select or deselect.
TEST_F(FontDialogTest, TheDescriptionFollowsTheCaret) {
  makeKit("C:\\KIT", describedKit());
  // Pairs the text shown with the session's index, so that a description updated without its
  // index, or the reverse, fails.
  std::vector<std::pair<std::string, int>> seen;
  const auto note = [&](HWND dialog) {
    seen.emplace_back(GetDlgItem(dialog, IDC_FONTDESCRIPTION)->text, session().currentFontIndex);
  };
  host.key({VK_DOWN, 0, false, false}).inspect(note);
  // The braces give the whole selection after the click, and the caret goes to the entry that
  // changed: from {2} to {0, 2} it is 0, from {0, 2} to {0} it is 2.
  host.select(IDC_FONTLIST, {2}).inspect(note);     // a click on entry 2 selects it
  host.select(IDC_FONTLIST, {0, 2}).inspect(note);  // a click on entry 0
  host.select(IDC_FONTLIST, {0}).inspect(note);     // a click on entry 2 deselects it
  host.key({VK_UP, 0, false, false}).key({VK_UP, 0, false, false}).inspect(note);
  host.click(IDOK);

  EXPECT_EQ(runFontDialog(kPersonal), 1);

  const std::vector<std::pair<std::string, int>> expected{
      {"Print fonts\r\n", 1}, {kF3Description, 2}, {kF1Description, 0}, {kF3Description, 2}, {kF1Description, 0}};
  EXPECT_EQ(seen, expected);
  // The last click left {0}; the two VK_UP presses after it move the caret from 2 to 0 and add
  // nothing.
  EXPECT_EQ(selectedIndexes(), std::vector<int>{0});
}

// The mouse cannot place a caret or select in the description, and keys
// sent to it do nothing; its scroll bar still scrolls it.
TEST_F(FontDialogTest, TheDescriptionBoxIsReadOnly) {
  makeKit("C:\\KIT", describedKit());
  host.click(IDC_FONTDESCRIPTION).record(IDC_FONTDESCRIPTION);
  host.inspect([](HWND dialog) {
    HWND box = GetDlgItem(dialog, IDC_FONTDESCRIPTION);
    // A copy, taken before the messages are sent, so the comparisons below have the untouched
    // state.
    const EditState before = box->edit;
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_MBUTTONDOWN}) {
      // The result 1 shows that the message was taken before the edit control could act on it.
      EXPECT_EQ(SendMessage(box, message, 0, MAKELPARAM(3, 1)), 1);
    }
    EXPECT_EQ(SendMessage(box, WM_KEYDOWN, static_cast<WPARAM>(VK_DELETE), 0), 1);
    EXPECT_EQ(SendMessage(box, WM_KEYDOWN, static_cast<WPARAM>(VK_END), 0), 1);
    EXPECT_EQ(box->text, kF1Description);
    EXPECT_EQ(box->edit.selStart, before.selStart);
    EXPECT_EQ(box->edit.selEnd, before.selEnd);
    // Needs the eight lines of f1: a text that fits in the box would have nothing to scroll.
    SendMessage(box, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(box->edit.firstLine, before.firstLine + 1) << "the scroll bar is not filtered";
  });
  host.click(IDOK);
  EXPECT_EQ(runFontDialog(kPersonal), 1);
  ASSERT_EQ(host.states().size(), 1u);
  EXPECT_TRUE(host.states()[0].focused) << "a click in the description gives it the focus, though it is no tab stop";
}

TEST_F(FontDialogTest, OkKeepsTheSelectionInListOrderAndMayKeepNone) {
  makeKit("C:\\KIT");
  installHome("MAC");
  // Given as 2, 1 and kept as 1, 2: the list's order counts, not the order of selecting.
  host.select(IDC_FONTLIST, {2, 1}).click(IDOK);
  EXPECT_EQ(runFontDialog(kPersonal), 1);
  EXPECT_EQ(selectedIndexes(), (std::vector<int>{1, 2}));

  host.select(IDC_FONTLIST, {}).click(IDOK);  // the preselected sets deselected
  // Runs the dialog alone, so the session still holds the two sets of the first run and the count
  // must fall from 2 to 0.
  EXPECT_EQ(runDialog(IDD_FONTS, FontSelectionDialog), 1);
  EXPECT_EQ(session().selectedFontCount, 0);
  EXPECT_EQ(session().activeFontList, &session().fontCatalogue);
}

TEST_F(FontDialogTest, CancelAsksHelpShowsTopic500AndTheAbortCommandEndsAtOnce) {
  makeKit("C:\\KIT");
  // The first Cancel is answered No and leaves the dialog open, which is why a second one can
  // follow; its Yes ends the dialog with 0.
  host.click(IDC_HELPBUTTON).click(IDCANCEL).answer(IDNO).click(IDCANCEL).answer(IDYES);
  EXPECT_EQ(runFontDialog(kPersonal), 0);
  EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Are you sure you want to exit Quorix/NT Setup now?",
                                                      "Are you sure you want to exit Quorix/NT Setup now?"}));
  ASSERT_EQ(host.help().size(), 2u);
  EXPECT_EQ(host.help()[0].topic.context, IDD_FONTS);
  EXPECT_FALSE(host.help()[1].opened);

  host.command(IDC_ABORT);
  EXPECT_EQ(runDialog(IDD_FONTS, FontSelectionDialog), 0);
  // The host was not reset, so these are still the two questions of the first run.
  EXPECT_EQ(host.messages().size(), 2u) << "no question for the abort command";
}

}  // namespace
}  // namespace qrz::testing
