// Dialog 400: what it shows for each setup, the disk-space check at its
// edges with the free space fixed by QRZ_DISK_FREE, the Abort, Retry and
// Ignore box and what each answer leads to, and the wait cursor of Start.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "run_flow.h"
#include "support/installation_test.h"

namespace qrz::testing {
namespace {

using platform::testing::ScopedSetting;

// Both messages of the disk-space box end with this text, the one with a free figure and the one
// for a failed query, so a change of wording is made here once.
constexpr const char* kAdvice =
    "You can try to change installation options to reduce disk space requirements by selecting Retry.\r\n"
    "To proceed with the installation, select Ignore.";

// Both figures come in as text, so values beyond 32 bits reach the expected message digit for
// digit. The need is given without the margin: shortage("100", "109") is expected although the
// check asks for 110.
std::string shortage(const std::string& need, const std::string& free) {
  return "For the options you selected, approximately " + need +
         "Kb disk space is needed.\r\nAvailable disk space is only " + free + "Kb.\r\n\r\n" + kAdvice;
}

// A kit whose components are exactly these (size and letter each).
std::function<void(ScriptText&)> components(std::vector<std::string> server, std::vector<std::string> user) {
  // The vectors are captured by value because the returned function is stored in the case table
  // and runs long after this call has ended.
  return [server, user](ScriptText& kit) {
    // The standard components go first; otherwise their sizes would be added to the need that a
    // row states.
    kit.remove("server").remove("USER");
    // Numbered keys (s0, s1 and so on) keep each component an entry of its own.
    for (std::size_t i = 0; i < server.size(); ++i) kit.set("server", "s" + std::to_string(i), server[i]);
    for (std::size_t i = 0; i < user.size(); ++i) kit.set("USER", "u" + std::to_string(i), user[i]);
  };
}

// The rows come mostly in pairs, one on each side of the limit. The limit they pin down is the
// need plus a tenth of it, rounded down: 100 needs 110, so 109 asks; 15 needs 15 + 1 = 16, so 15
// asks. Free space equal to the limit passes.
struct SpaceCase {
  const char* name;
  // An empty function leaves the standard kit as it is.
  std::function<void(ScriptText&)> kitChange;
  Choices choices;
  // Positions in the font list, counted from 0; position 0 adds 100 Kb to the need.
  std::vector<int> fonts;
  // Goes behind "C=" in QRZ_DISK_FREE as it stands, in Kb; "none" makes the query fail.
  std::string freeOnC;
  std::optional<std::string> box;  // the message, or none when the check passes
};

// GoogleTest finds this by argument lookup and prints the row's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const SpaceCase& c, std::ostream* out) { *out << c.name; }

// The user directory lies below the home directory, so one look below C:\qrz covers both.
const Choices kPersonal{SetupType::Personal, InstallKind::Complete, "c:\\qrz", "c:\\qrz\\usr"};
// The user directory stays empty because a shared setup asks for none.
const Choices kShared{SetupType::Shared, InstallKind::Complete, "c:\\qrz", ""};

// The standard kit needs 350 + 30 Kb of components; f1 is 100 Kb, misc 50.
const SpaceCase kSpaceCases[] = {
    {"Need100With110FreePasses", components({"100X"}, {}), kPersonal, {}, "110", std::nullopt},
    {"Need100With109FreeAsks", components({"100X"}, {}), kPersonal, {}, "109", shortage("100", "109")},
    {"Need15With16FreePasses", components({"15X"}, {}), kPersonal, {}, "16", std::nullopt},
    {"Need15With15FreeAsks", components({"15X"}, {}), kPersonal, {}, "15", shortage("15", "15")},
    {"FontSetsCountButMiscNever", components({"100X"}, {}), kPersonal, {0}, "220", std::nullopt},
    {"FontSetsCountButMiscNeverAsks", components({"100X"}, {}), kPersonal, {0}, "219", shortage("200", "219")},
    {"SharedCountsTheUserComponents", components({"100X"}, {"10U"}), kShared, {}, "121", std::nullopt},
    {"SharedCountsTheUserComponentsAsks", components({"100X"}, {"10U"}), kShared, {}, "120", shortage("110", "120")},
    {"PersonalUpdateNeverChecks", {}, {SetupType::Personal, InstallKind::Update, "c:\\qrz", "c:\\qrz\\usr"}, {0},
     "0", std::nullopt},
    {"UserNeverChecks", {}, {SetupType::User, InstallKind::Complete, "c:\\qrz", "c:\\users\\me"}, {0}, "0",
     std::nullopt},
    // Figures beyond 32 bits: the free space of a large drive, a need whose
    // total with the margin is beyond 2^32 Kb, both printed whole.
    {"FreeSpaceBeyond32BitsPasses", components({"4294967295X"}, {}), kPersonal, {}, "5000000000", std::nullopt},
    {"FiguresBeyond32BitsArePrintedWhole", components({"4294967295X"}, {"30U"}), kPersonal, {}, "4294967296",
     shortage("4294967325", "4294967296")},
    {"AFailedQueryAsksWithoutAFigure", {}, kPersonal, {}, "none",
     "The free disk space of drive C: could not be determined.\r\nFor the options you selected, approximately 380Kb "
     "disk space is needed.\r\n\r\n" +
         std::string(kAdvice)},
};

// InstallationTest takes no parameter itself; the second base adds it, and each row runs as a test
// of its own with a fresh fixture.
class DiskSpace : public InstallationTest, public ::testing::WithParamInterface<SpaceCase> {};

// A box is answered Abort, so the run stops there; without one the
// installation is written and started.
TEST_P(DiskSpace, ChecksTheNeedWithItsMarginAgainstTheFreeSpace) {
  const SpaceCase& c = GetParam();
  ScriptText kit = standardScript();
  // Calling an empty std::function throws, so rows without a kit change must skip the call.
  if (c.kitChange) c.kitChange(kit);
  makeKit("C:\\KIT", kit);
  ScriptText installed;
  installed.set("version", "QRZVERSION", "4.0").set("INSTALL", "FONTSDOVECTOR", "MA");
  // Update and User build on an installed home directory and are refused without one, so these
  // rows need an install.ini with the kit's version before the run.
  if (c.choices.kind == InstallKind::Update || c.choices.type == SetupType::User) {
    writeKitFile("C:\\qrz\\install.ini", installed.text());
  }
  // Has to stay alive until runProgram has returned, since the check reads the setting during the
  // run.
  const ScopedSetting free("QRZ_DISK_FREE", "C=" + c.freeOnC);
  useStandIns({c.choices});
  acceptStandIns(c.choices.type != SetupType::Shared);
  // The first OK closes the font dialog with the row's selection, the second is Start in dialog
  // 400.
  host.select(IDC_FONTLIST, c.fonts).click(IDOK).click(IDOK);
  // An answer is queued only where a box is expected.
  if (c.box) host.answer(IDABORT);

  runProgram();

  if (c.box) {
    // A fatal assertion, because the next line would index an empty list if no box came up.
    ASSERT_EQ(host.messages().size(), 1u);
    const MessageRecord& box = host.messages()[0];
    EXPECT_EQ(box.text, *c.box);
    // Compared for equality rather than by single bits, so an added icon or default-button flag
    // fails the test.
    EXPECT_EQ(box.type, MB_ABORTRETRYIGNORE) << "no icon, Abort the default, owned by the dialog";
    EXPECT_EQ(box.caption, "Quorix/NT 4.0 - Setup");
    EXPECT_EQ(box.ownerTemplateId, IDD_CONFIRM);
    EXPECT_FALSE(outcome.secondStageStarted);
  } else {
    EXPECT_EQ(messageTexts(), std::vector<std::string>{});
    // Fatal as well: waiting makes sense only for a second stage that was started.
    ASSERT_TRUE(outcome.secondStageStarted);
    waitForSecondStage();
  }
}

// The row names become part of the test names, so they must be unique and consist of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Edges, DiskSpace, ::testing::ValuesIn(kSpaceCases),
                         [](const ::testing::TestParamInfo<SpaceCase>& info) { return info.param.name; });

// Too little room on C: for the standard kit's 380 Kb (418 with the margin).
class DiskSpaceBox : public InstallationTest {
 protected:
  // Queues everything up to the click on Start. A test adds its answer to the box next, and since
  // the script is played in order, that answer must come before any further step.
  DiskSpaceBox() {
    makeKit("C:\\KIT");
    useStandIns({kPersonal});
    acceptStandIns();
    host.click(IDOK).click(IDOK);
  }
  // The template ids in the order of opening, so a second pass shows up as the same sequence
  // repeated.
  std::vector<int> dialogsShown() const {
    std::vector<int> shown;
    for (const OpenedDialog& d : host.dialogs()) shown.push_back(d.templateId);
    return shown;
  }
  // Nothing of the installation is there: no install.ini, no user.ini,
  // no directory beyond the two the directory dialogs made.
  void expectNothingWritten() const {
    EXPECT_FALSE(exists("C:\\qrz\\install.ini"));
    EXPECT_FALSE(exists("C:\\qrz\\usr\\user.ini"));
    EXPECT_EQ(directoriesBelow(hostPath("C:\\qrz")), std::set<std::string>{"usr"});
  }
  // One Kb below the limit of 380 + 38 = 418. As a member it is set before the constructor's body
  // runs, although it is declared last.
  const ScopedSetting tooLittle_{"QRZ_DISK_FREE", std::string("C=417")};
};

TEST_F(DiskSpaceBox, AbortEndsTheWizardWithNothingWrittenOrStarted) {
  host.answer(IDABORT);
  runProgram();
  ASSERT_EQ(messageTexts(), std::vector<std::string>{shortage("380", "417")});
  expectNothingWritten();
  // The last dialog opened is 400, and 0 is the result that ends the wizard.
  EXPECT_EQ(host.dialogs().back().result, 0);
  EXPECT_FALSE(outcome.wizardCompleted);
  EXPECT_FALSE(secondStageStarted());
}

// Retry writes nothing and starts a new pass at dialog 600, which fills
// the font list afresh; with room enough its Start installs.
TEST_F(DiskSpaceBox, RetryStartsANewPassWithNothingWritten) {
  host.answer(IDRETRY);
  // Optional, so that the new setting can be made in the middle of the run and still outlive the
  // callback. It is destroyed before the fixture's own setting, which keeps the two properly
  // nested.
  std::optional<ScopedSetting> roomEnough;
  // Runs after the answer Retry and before the second pass is accepted, the one moment at which
  // files left by the first pass could be told from those of the second. One more Kb is then
  // enough.
  host.inspect([&](HWND) {
    expectNothingWritten();
    roomEnough.emplace("QRZ_DISK_FREE", std::string("C=418"));
  });
  // The second pass needs its own steps for the directory dialogs; those queued by the constructor
  // are used up.
  acceptStandIns();
  host.record(IDC_FONTLIST).click(IDOK).click(IDOK);

  runProgram();

  EXPECT_EQ(dialogsShown(), (std::vector<int>{IDD_SETUPTYPE, IDD_HOMEDIR, IDD_USERDIR, IDD_FONTS, IDD_CONFIRM,
                                              IDD_SETUPTYPE, IDD_HOMEDIR, IDD_USERDIR, IDD_FONTS, IDD_CONFIRM}));
  // Index 4 is the dialog 400 of the first pass; the second one is at index 9.
  EXPECT_EQ(host.dialogs()[4].result, 1) << "Retry ends the dialog with 1";
  ASSERT_EQ(host.states().size(), 1u);
  // Three entries and no selection: a list that was added to instead of refilled would be longer.
  EXPECT_EQ(host.states()[0].items.size(), 3u);
  EXPECT_TRUE(host.states()[0].selected.empty());
  // Still a single box, so the second check passed with 418 Kb free.
  EXPECT_EQ(messageTexts(), std::vector<std::string>{shortage("380", "417")});
  EXPECT_TRUE(exists("C:\\qrz\\usr\\user.ini"));
  EXPECT_TRUE(outcome.secondStageStarted);
  waitForSecondStage();
}

TEST_F(DiskSpaceBox, IgnoreGoesOnWithTheInstallation) {
  host.answer(IDIGNORE);
  runProgram();
  EXPECT_EQ(messageTexts(), std::vector<std::string>{shortage("380", "417")});
  EXPECT_TRUE(exists("C:\\qrz\\install.ini"));
  // The whole text is compared, so a surplus key fails as surely as a missing one.
  EXPECT_EQ(profileOf("C:\\qrz\\usr\\user.ini"),
            "[INSTALL]\nUSERFONTS=M\nDOVECTOR=XYUV\nMISCINFO=3HCP10\nSRCDIR=C:\\KIT\n");
  ASSERT_TRUE(outcome.secondStageStarted);
  waitForSecondStage();
}

// A host that notes every change of the cursor and otherwise is the
// scripted host.
class CursorNotingHost final : public DialogHost {
 public:
  // The inner host is borrowed and must outlive this object. Tests keep queuing steps and reading
  // results on it, not here.
  explicit CursorNotingHost(ScriptedHost& inner) : inner_(inner) {}
  void runModal(HWND dialog) override { inner_.runModal(dialog); }
  int messageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) override {
    // Noted before the box is passed on, so the entry is the cursor the user would see while the
    // box is up.
    cursorsAtBoxes.push_back(shown);
    return inner_.messageBox(owner, text, caption, type);
  }
  ScreenSize screenSize() override { return inner_.screenSize(); }
  ScreenSize outerSize(HWND dialog) override { return inner_.outerSize(dialog); }
  void showHelp(const HelpTopic& topic) override { inner_.showHelp(topic); }
  void closeHelp() override { inner_.closeHelp(); }
  // The one call that is not passed on; the cursor is only noted here.
  void setCursor(HCURSOR cursor) override {
    shown = cursor;
    changes.push_back(cursor);
  }

  // Starts as the arrow, so that a box shown before any change is noted with a defined cursor.
  HCURSOR shown = IDC_ARROW;
  std::vector<HCURSOR> changes;
  std::vector<HCURSOR> cursorsAtBoxes;

 private:
  ScriptedHost& inner_;
};

// Runs dialog 400 without the rest of the wizard: the session is filled by the helpers and the
// font dialog, and the main host sees nothing but the dialog under test.
class ConfirmationDialogTest : public InstallationTest {
 protected:
  // The kit read and the choices applied as dialogs 600, 100 and 200 do,
  // the font sets chosen in dialog 500; then dialog 400 on its own.
  INT_PTR runConfirmation(const Choices& choices, const std::vector<int>& fonts) {
    // The kit must be read before anything is applied. A failed preparation gives -1, which no
    // test can mistake for the dialog's own results 0 and 1.
    if (locateSource(nullptr) != 1) return -1;
    applySetupType(choices);
    applyHomeDirectory(choices);
    // installsUser is looked at only after the setup type has been applied.
    if (session().installsUser == 1) applyUserDirectory(choices);
    // Dialog 500 gets a host of its own, so the records of the main host hold dialog 400 alone; a
    // test counts on exactly one opened dialog.
    ScriptedHost fontHost;
    fontHost.select(IDC_FONTLIST, fonts).click(IDOK);
    setDialogHost(&fontHost);
    const INT_PTR fontResult = runDialog(IDD_FONTS, FontSelectionDialog);
    // Must happen before this function returns, because fontHost is a local object.
    setDialogHost(&host);
    // Nobody else looks at this host, so a font step that went wrong has to be reported here.
    EXPECT_EQ(fontHost.failures(), std::vector<std::string>{});
    if (fontResult != 1) return -1;
    return runDialog(IDD_CONFIRM, ConfirmationDialog);
  }
  // Finds the first record of the control. If there is none, the test is marked as failed but goes
  // on with an empty state, which is static because a reference to it is returned.
  const ControlState& state(int control) const {
    for (const ControlState& each : host.states()) {
      if (each.control == control) return each;
    }
    static const ControlState none;
    ADD_FAILURE() << "control " << control << " was not recorded";
    return none;
  }
  // Has to be called before the click that closes the dialog is queued, as the script is played in
  // order.
  void recordEverything() {
    for (int id : {IDC_HOMEPROMPT, IDC_HOMEDIR, IDC_USERLABEL, IDC_USERDIR, IDC_SETUPTYPE, IDC_INSTALLKIND,
                   IDC_FONTCOMBO, IDOK}) {
      host.record(id);
    }
  }
};

// One setup with the text expected in each control of dialog 400. The last field lists the titles
// of the chosen font sets in list order.
struct LabelCase {
  const char* name;
  Choices choices;
  std::vector<int> fonts;
  const char* homeLabel;
  const char* home;
  const char* userLabel;
  const char* user;
  const char* type;
  const char* kind;
  std::vector<std::string> fontTitles;
};

// A bare drive is entered without its backslash, "d:", and must be shown as "d:\".
const LabelCase kLabelCases[] = {
    {"Personal", kPersonal, {0, 2}, "Home Directory:", "c:\\qrz", "User Directory:", "c:\\qrz\\usr", "Personal",
     "Complete", {"Standard fonts", "Display fonts"}},
    {"SharedUpdate", {SetupType::Shared, InstallKind::Update, "c:\\qrz", ""}, {1}, "Shared Directory:", "c:\\qrz", "",
     "", "Shared", "Update", {"Print fonts"}},
    {"UserOnBareDrives", {SetupType::User, InstallKind::Complete, "d:", "c:"}, {}, "Home Directory:", "d:\\",
     "User Directory:", "c:\\", "User", "Complete", {}},
};

TEST_F(ConfirmationDialogTest, ShowsTheChoicesOfEachSetup) {
  for (const LabelCase& c : kLabelCases) {
    SCOPED_TRACE(c.name);
    // All rows share one test, so session and host start afresh; otherwise the counts and records
    // of the row before would be found.
    resetSession();
    host = ScriptedHost();
    makeKit("C:\\KIT");
    ScriptText installed;
    installed.set("INSTALL", "FONTSDOVECTOR", "MAB");
    writeKitFile(c.choices.homeDir + "\\install.ini", installed.text());
    recordEverything();
    // Leaving by Cancel shows the dialog without installing anything.
    host.click(IDCANCEL).answer(IDYES);
    // Zero also rules out the -1 of a failed preparation.
    ASSERT_EQ(runConfirmation(c.choices, c.fonts), 0);
    ASSERT_EQ(host.dialogs().size(), 1u);
    EXPECT_EQ(host.dialogs()[0].caption, "Quorix/NT 4.0 - Setup");
    EXPECT_EQ(state(IDC_HOMEPROMPT).text, c.homeLabel);
    EXPECT_EQ(state(IDC_HOMEDIR).text, c.home);
    EXPECT_EQ(state(IDC_USERLABEL).text, c.userLabel);
    EXPECT_EQ(state(IDC_USERDIR).text, c.user);
    EXPECT_EQ(state(IDC_SETUPTYPE).text, c.type);
    EXPECT_EQ(state(IDC_INSTALLKIND).text, c.kind);
    EXPECT_EQ(state(IDC_FONTCOMBO).items, c.fontTitles);
    // The first title is preselected, but an empty list has nothing to select.
    EXPECT_EQ(state(IDC_FONTCOMBO).selected, c.fontTitles.empty() ? std::vector<int>{} : std::vector<int>{0});
    EXPECT_TRUE(state(IDOK).focused) << "Start has the focus";
    EXPECT_EQ(session().helpContext, IDD_CONFIRM);
  }
}

TEST_F(ConfirmationDialogTest, HelpOpensTopic400AndTheAbortCommandEndsWithoutAQuestion) {
  makeKit("C:\\KIT");
  // No answer is queued, since the abort command must not ask.
  host.click(IDC_HELPBUTTON).command(IDC_ABORT);
  EXPECT_EQ(runConfirmation(kPersonal, {}), 0);
  ASSERT_EQ(host.help().size(), 2u);
  EXPECT_TRUE(host.help()[0].opened);
  EXPECT_EQ(host.help()[0].topic.context, IDD_CONFIRM);
  EXPECT_FALSE(host.help()[1].opened) << "the abort command closes the help";
  EXPECT_TRUE(host.messages().empty());
}

TEST_F(ConfirmationDialogTest, CancelAnsweredNoStays) {
  makeKit("C:\\KIT");
  // The second record and the second Cancel can only be played if the dialog is still open after
  // No.
  host.click(IDCANCEL).answer(IDNO).record(IDOK).click(IDCANCEL).answer(IDYES);
  EXPECT_EQ(runConfirmation(kPersonal, {}), 0);
  EXPECT_EQ(messageTexts().size(), 2u);
  EXPECT_FALSE(exists("C:\\qrz\\install.ini"));
}

// Start shows the wait cursor while it works (the box of the disk-space
// check included) and gives the previous one back, whether it succeeded
// or not; a failed Start leaves the dialog open.
TEST_F(ConfirmationDialogTest, StartShowsTheWaitCursorWhileItWorks) {
  ScriptText kit = standardScript();
  // Without this entry Start fails once the disk-space box has been ignored, which is the failure
  // the test needs.
  kit.remove("DIRECTORIES", "g3");
  makeKit("C:\\KIT", kit);
  CursorNotingHost noting(host);
  setDialogHost(&noting);
  // One Kb is far below the 418 that are needed, so the box is certain to appear while Start
  // works.
  const ScopedSetting tooLittle("QRZ_DISK_FREE", std::string("C=1"));
  host.click(IDOK).answer(IDIGNORE);
  host.inspect([&](HWND) { EXPECT_EQ(noting.shown, IDC_ARROW) << "back after a Start that failed"; });
  host.click(IDCANCEL).answer(IDYES);
  if (locateSource(nullptr) != 1) FAIL();
  applySetupType(kPersonal);
  applyHomeDirectory(kPersonal);
  applyUserDirectory(kPersonal);
  EXPECT_EQ(runDialog(IDD_CONFIRM, ConfirmationDialog), 0);
  // Exactly one change to the wait cursor and one back, for a Start that failed.
  EXPECT_EQ(noting.changes, (std::vector<HCURSOR>{IDC_WAIT, IDC_ARROW}));
  // The first box is the disk-space check inside Start, the second the exit question after it.
  EXPECT_EQ(noting.cursorsAtBoxes, (std::vector<HCURSOR>{IDC_WAIT, IDC_ARROW}));
  // The noting host is a local object, so the fixture's host is put back before it goes away.
  setDialogHost(&host);
}

}  // namespace
}  // namespace qrz::testing
