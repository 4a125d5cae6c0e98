// Dialog 600: its opening state, the flags OK gives for every type and
// kind, the Copy rule of the kind buttons, and Cancel and Help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs.h"
#include "support/dialog_kit.h"

namespace qrz::testing {
namespace {

// Drives the dialog that chooses setup type and kind, with a scripted host in place of a user. A
// test queues clicks, keys, box answers and record steps on host, and run plays them in order
// until the dialog ends with 1 for OK or 0 for a confirmed Cancel. recordButtons captures the
// radio buttons at its place in the queue; checkedButtons and recorded read that state afterwards.
// The dialog's decisions are read from session(), which lives on between runs, so loops renew the
// host and, where it matters, clear fields that would carry over.
class SetupTypeDialogTest : public DialogKit {
 protected:
  INT_PTR run() { return runDialog(IDD_SETUPTYPE, SetupTypeDialog); }
  void recordButtons() {
    // These are steps in the queue, not a look at the dialog now. The call has to come before the
    // click that closes the dialog, and its place among the other clicks decides which state is
    // caught.
    for (int id : {IDC_PERSONAL, IDC_USER, IDC_SHARED, IDC_COPY, IDC_COMPLETE, IDC_UPDATE}) host.record(id);
  }
  // The buttons shown selected, in the order recordButtons takes them.
  std::vector<int> checkedButtons() const {
    std::vector<int> out;
    for (int id : {IDC_PERSONAL, IDC_USER, IDC_SHARED, IDC_COPY, IDC_COMPLETE, IDC_UPDATE}) {
      // The recorded state exists once run has played the queue. Tests compare the whole vector,
      // so the order of ids here has to match theirs.
      if (recorded(id).checked) out.push_back(id);
    }
    return out;
  }
};

TEST_F(SetupTypeDialogTest, OpensWithPersonalAndCompleteAndTheFocusOnPersonal) {
  openKit();
  recordButtons();
  host.click(IDOK);
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(host.dialogs().at(0).caption, "Quorix/NT 4.0 - Setup");
  EXPECT_EQ(checkedButtons(), (std::vector<int>{IDC_PERSONAL, IDC_COMPLETE}));
  EXPECT_TRUE(recorded(IDC_PERSONAL).focused);
  for (int id : {IDC_PERSONAL, IDC_USER, IDC_SHARED, IDC_COPY, IDC_COMPLETE, IDC_UPDATE}) {
    EXPECT_TRUE(recorded(id).enabled) << id;
  }
  EXPECT_EQ(session().helpContext, 600);
  EXPECT_TRUE(messageTexts().empty());
  // Help was not opened in this run, so the one entry is the closing that OK asks for.
  ASSERT_EQ(host.help().size(), 1u);
  EXPECT_FALSE(host.help()[0].opened) << "OK closes the help window";
}

// Each row: the buttons clicked, then OK; the flags that come of it.
TEST_F(SetupTypeDialogTest, OkTurnsTypeAndKindIntoTheWizardsFlags) {
  // installsHome is 1 for Personal and Shared, installsUser for Personal and User, and Copy sets
  // neither. copyScriptToHome needs both a home installation and Complete, so Shared gives 1 with
  // Complete and 0 with Update. A change of type keeps the kind, as the row with Update before
  // Shared shows.
  const struct {
    std::vector<int> clicks;
    SetupType type;
    InstallKind kind;
    int installsHome, installsUser, copyMode, copyScriptToHome;
  } cases[] = {
      {{}, SetupType::Personal, InstallKind::Complete, 1, 1, 0, 1},
      {{IDC_UPDATE}, SetupType::Personal, InstallKind::Update, 1, 1, 0, 0},
      {{IDC_USER}, SetupType::User, InstallKind::Complete, 0, 1, 0, 0},
      {{IDC_USER, IDC_UPDATE}, SetupType::User, InstallKind::Update, 0, 1, 0, 0},
      {{IDC_SHARED}, SetupType::Shared, InstallKind::Complete, 1, 0, 0, 1},
      {{IDC_UPDATE, IDC_SHARED}, SetupType::Shared, InstallKind::Update, 1, 0, 0, 0},
      {{IDC_COPY}, SetupType::Copy, InstallKind::Complete, 0, 0, 1, 0},
      {{IDC_SHARED, IDC_PERSONAL}, SetupType::Personal, InstallKind::Complete, 1, 1, 0, 1},
  };
  openKit();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.clicks));
    // The session is not reset between rows, yet each run opens with Personal and Complete again:
    // the row that clicks just User follows an Update row and still expects Complete.
    host = ScriptedHost();
    session().copyMode = 0;  // the wizard clears it at each pass
    for (int id : c.clicks) host.click(id);
    host.click(IDOK);
    // For Copy, OK raises a box about the empty directory, so its answer is queued after the
    // click. The other types show no box, and their list of messages must be empty.
    if (c.copyMode == 1) host.answer(IDOK);
    ASSERT_EQ(run(), 1);
    const SetupSession& s = session();
    EXPECT_EQ(s.setupType, c.type);
    EXPECT_EQ(s.installKind, c.kind);
    EXPECT_EQ(s.isUpdate, c.kind == InstallKind::Update ? 1 : 0);
    EXPECT_EQ(s.installsHome, c.installsHome);
    EXPECT_EQ(s.installsUser, c.installsUser);
    EXPECT_EQ(s.copyMode, c.copyMode);
    EXPECT_EQ(s.copyScriptToHome, c.copyScriptToHome);
    EXPECT_EQ(messageTexts(), c.copyMode == 1 ? std::vector<std::string>{"Please make sure that you copy to an empty directory."}
                                              : std::vector<std::string>{});
  }
}

TEST_F(SetupTypeDialogTest, AUserOnlyKitOffersOnlyUserWithEitherKind) {
  openKit(standardScript().set("setup", "USERINS", "1"));
  for (const bool update : {false, true}) {
    SCOPED_TRACE(update);
    host = ScriptedHost();
    // Recorded ahead of the clicks, so both passes expect User and Complete, even the one that
    // goes on to choose Update.
    recordButtons();
    host.click(IDC_COPY);  // disabled: takes no click
    if (update) host.click(IDC_UPDATE);
    host.click(IDOK);
    ASSERT_EQ(run(), 1);
    EXPECT_EQ(checkedButtons(), (std::vector<int>{IDC_USER, IDC_COMPLETE}));
    EXPECT_TRUE(recorded(IDC_USER).focused);
    for (int id : {IDC_PERSONAL, IDC_SHARED, IDC_COPY}) EXPECT_FALSE(recorded(id).enabled) << id;
    for (int id : {IDC_USER, IDC_COMPLETE, IDC_UPDATE}) EXPECT_TRUE(recorded(id).enabled) << id;
    const SetupSession& s = session();
    EXPECT_EQ(s.setupType, SetupType::User);
    EXPECT_EQ(s.installsHome, 0);
    EXPECT_EQ(s.installsUser, 1);
    EXPECT_EQ(s.copyMode, 0);
    EXPECT_EQ(s.copyScriptToHome, 0);
    EXPECT_EQ(s.isUpdate, update ? 1 : 0);
  }
}

// Copy forces Complete and locks Update; the Update choice from before
// Copy comes back with another type, as saved by the last Copy click. The
// kind follows what is shown.
TEST_F(SetupTypeDialogTest, CopyForcesCompleteAndGivesUpdateBack) {
  // Each Copy click saves the kind shown at that moment. After Update, Copy, Copy the second click
  // finds Complete and saves that, so Personal brings back Complete. After Update, Copy, User,
  // Copy the type change has restored Update before the second save, so the last User click gives
  // Update. In Update, Copy, Update the final click falls on a disabled button and changes
  // nothing.
  const struct {
    const char* what;
    std::vector<int> clicks;
    bool completeShown, updateShown, updateEnabled;
    InstallKind kind;
  } cases[] = {
      {"Update, Copy", {IDC_UPDATE, IDC_COPY}, true, false, false, InstallKind::Complete},
      {"Update, Copy, Personal", {IDC_UPDATE, IDC_COPY, IDC_PERSONAL}, false, true, true, InstallKind::Update},
      {"Update, Copy, Shared", {IDC_UPDATE, IDC_COPY, IDC_SHARED}, false, true, true, InstallKind::Update},
      {"Update, Copy, Copy, Personal", {IDC_UPDATE, IDC_COPY, IDC_COPY, IDC_PERSONAL}, true, false, true,
       InstallKind::Complete},
      {"Copy, Personal", {IDC_COPY, IDC_PERSONAL}, true, false, true, InstallKind::Complete},
      {"Update, Copy, Update", {IDC_UPDATE, IDC_COPY, IDC_UPDATE}, true, false, false, InstallKind::Complete},
      {"Update, Copy, User, Copy, User", {IDC_UPDATE, IDC_COPY, IDC_USER, IDC_COPY, IDC_USER}, false, true, true,
       InstallKind::Update},
  };
  openKit();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host = ScriptedHost();
    session().copyMode = 0;
    // Rows such as Update, Copy end while Copy is still chosen. Clearing both fields keeps that
    // state from reaching the next row.
    session().copyForcedComplete = 0;
    for (int id : c.clicks) host.click(id);
    // The buttons are recorded before Cancel closes the dialog. Leaving this way also shows that
    // installKind and isUpdate follow the clicks themselves and do not wait for OK.
    host.record(IDC_COMPLETE).record(IDC_UPDATE).click(IDCANCEL).answer(IDYES);
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(recorded(IDC_COMPLETE).checked, c.completeShown);
    EXPECT_EQ(recorded(IDC_UPDATE).checked, c.updateShown);
    EXPECT_EQ(recorded(IDC_UPDATE).enabled, c.updateEnabled);
    EXPECT_EQ(session().installKind, c.kind);
    EXPECT_EQ(session().isUpdate, c.kind == InstallKind::Update ? 1 : 0);
  }
}

TEST_F(SetupTypeDialogTest, ACommandFromARadioButtonCountsAsAClick) {
  openKit();
  // The command reaches the dialog without a click on the button, but must have the full effect of
  // one: Copy becomes the type, Update is locked, and OK raises Copy's box, which needs the queued
  // answer.
  host.command(IDC_COPY, 5).record(IDC_UPDATE).click(IDOK).answer(IDOK);
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(session().setupType, SetupType::Copy);
  EXPECT_EQ(session().copyMode, 1);
  EXPECT_FALSE(recorded(IDC_UPDATE).enabled);
}

// The arrows move within the type group and choose; Tab leaves it for the
// kind group; Enter is OK.
TEST_F(SetupTypeDialogTest, TheKeyboardChoosesTypeAndKind) {
  openKit();
  // From Personal, Down moves to User and selects it. Tab then lands on Complete, the selected
  // button of the kind group, which is recorded before the second Down moves on to Update.
  host.key({VK_DOWN, 0}).key({VK_TAB, 0}).record(IDC_COMPLETE).key({VK_DOWN, 0}).key({VK_RETURN, 0});
  ASSERT_EQ(run(), 1);
  EXPECT_TRUE(recorded(IDC_COMPLETE).focused);
  EXPECT_EQ(session().setupType, SetupType::User);
  EXPECT_EQ(session().installKind, InstallKind::Update);
  EXPECT_EQ(session().installsHome, 0);
}

TEST_F(SetupTypeDialogTest, CancelAsksAndNoKeepsEveryChoice) {
  openKit();
  // After No the dialog stays open and goes on taking steps from the queue, so the buttons
  // recorded next show whether the refused Cancel disturbed the choices.
  host.click(IDC_SHARED).click(IDC_UPDATE).click(IDCANCEL).answer(IDNO);
  recordButtons();
  host.click(IDC_HELPBUTTON).click(IDCANCEL).answer(IDYES);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(checkedButtons(), (std::vector<int>{IDC_SHARED, IDC_UPDATE}));
  EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Are you sure you want to exit Quorix/NT Setup now?",
                                                      "Are you sure you want to exit Quorix/NT Setup now?"}));
  // One entry is the Help button's opening and one the closing on the confirmed Cancel. The Cancel
  // answered with No adds none, so it leaves the help window alone.
  ASSERT_EQ(host.help().size(), 2u);
  EXPECT_TRUE(host.help()[0].opened);
  EXPECT_EQ(host.help()[0].topic.context, 600);
  EXPECT_FALSE(host.help()[1].opened) << "leaving closes the help window";
}

}  // namespace
}  // namespace qrz::testing

namespace qrz::testing {
namespace {

// The arrow that crosses Complete (shown selected by Copy without a click)
// on its way from OK must not click it: Personal then brings Update back,
// and the kind stays Update.
TEST_F(SetupTypeDialogTest, AnArrowOverTheCompleteCopyChoseKeepsTheKind) {
  openKit();
  // Copy locks Update and shows Complete, with Update saved. The two Tabs lead from Copy through
  // the kind group to OK, and Up goes back over Complete. Were that taken as a click, the saved
  // Update would be lost before Personal could restore it. The type is Personal again at OK, so no
  // answer for Copy's box is queued.
  host.click(IDC_UPDATE).click(IDC_COPY).key({VK_TAB, 0}).key({VK_TAB, 0}).key({VK_UP, 0}).click(IDC_PERSONAL);
  recordButtons();
  host.click(IDOK);
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(checkedButtons(), (std::vector<int>{IDC_PERSONAL, IDC_UPDATE}));
  EXPECT_EQ(session().installKind, InstallKind::Update);
  EXPECT_EQ(session().isUpdate, 1);
  // Personal installs the home directory, but the restored Update keeps this flag at 0; with
  // Complete it would be 1.
  EXPECT_EQ(session().copyScriptToHome, 0);
}

}  // namespace
}  // namespace qrz::testing
