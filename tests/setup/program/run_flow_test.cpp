// The run flow around the wizard: the source by drive type, the passes with
// the shared-installation question, Copy's confirmation, the final copies
// and the second stage's start, with stand-in dialogs that set what the
// real ones set.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <deque>
#include <string>
#include <vector>

#include "dialog/win_calls.h"
#include "directories.h"
#include "run_flow.h"
#include "session/setup_session.h"
#include "setupdlg.h"
#include "support/kit_test.h"
#include "wizard.h"

namespace qrz::testing {
namespace {

// What the stand-in dialogs choose in one pass of the wizard.
struct Pass {
  // setupTypeStub casts both letters straight to the session's enums, so they must be values of
  // SetupType and InstallKind.
  char type = 'P';  // P, U, S or C
  char kind = 'C';  // C or U
  std::string home = "c:\\qrz";
  // Left empty for setups without a user part, where dialog 200 does not come up.
  std::string user = "c:\\qrz\\usr";
  int confirmation = IDOK;  // IDOK (Start), IDRETRY or IDCANCEL
};

std::deque<Pass>& plan() {
  static std::deque<Pass> passes;
  return passes;
}

// Template ids in the order the dialogs came up, running on across passes; the tests compare it
// whole to prove which dialogs were skipped.
std::vector<int>& dialogsShown() {
  static std::vector<int> shown;
  return shown;
}

// The plan must not be empty, since front() of an empty deque is undefined. A test therefore plans
// one pass for each time the wizard starts over.
const Pass& currentPass() { return plan().front(); }

INT_PTR endAt(HWND dialog, int templateId, INT_PTR result) {
  dialogsShown().push_back(templateId);
  EndDialog(dialog, result);
  return 0;
}

INT_PTR setupTypeStub(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return 0;
  SetupSession& s = session();
  const Pass& pass = currentPass();
  s.setupType = static_cast<SetupType>(pass.type);
  s.installKind = static_cast<InstallKind>(pass.kind);
  s.isUpdate = pass.kind == 'U' ? 1 : 0;
  // P installs home and user, U only the user part, S only the home part, and C neither but sets
  // copyMode. The later dialogs and copies depend on these flags, so they must agree with the
  // type.
  s.installsHome = pass.type == 'P' || pass.type == 'S' ? 1 : 0;
  s.installsUser = pass.type == 'P' || pass.type == 'U' ? 1 : 0;
  s.copyMode = pass.type == 'C' ? 1 : 0;
  return endAt(dialog, IDD_SETUPTYPE, 1);
}

INT_PTR homeStub(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return 0;
  SetupSession& s = session();
  s.homeDir.assign(currentPass().home);
  // A bare drive such as "c:" has two characters and counts as a root; its root text becomes
  // "c:\".
  s.homeIsRoot = s.homeDir.size() == 2 ? 1 : 0;
  s.homeRootText.format("%s\\", s.homeDir.c_str());
  s.homeIniPath.format("%s\\%s", s.homeDir.c_str(), "install.ini");
  // Made here because the files copied later need the directory to exist.
  ensureDirectory(s.homeDir.c_str());
  return endAt(dialog, IDD_HOMEDIR, 1);
}

INT_PTR userStub(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return 0;
  SetupSession& s = session();
  s.userDir.assign(currentPass().user);
  ensureDirectory(s.userDir.c_str());
  return endAt(dialog, IDD_USERDIR, 1);
}

INT_PTR fontStub(HWND dialog, UINT message, WPARAM, LPARAM) {
  return message == WM_INITDIALOG ? endAt(dialog, IDD_FONTS, 1) : 0;
}

// Start makes the userins directory of a Shared setup, as the writer does.
INT_PTR confirmationStub(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return 0;
  SetupSession& s = session();
  const int choice = currentPass().confirmation;
  plan().pop_front();
  if (choice == IDCANCEL) return endAt(dialog, IDD_CONFIRM, 0);
  // A retry also ends with 1, as Start does; only wizardRestart makes the wizard begin again, with
  // the next planned pass.
  if (choice == IDRETRY) s.wizardRestart = 1;
  // A home part without a user part is a Shared setup; Copy has neither flag and does not come
  // this way.
  if (choice == IDOK && s.installsHome == 1 && s.installsUser == 0) {
    ensureDirectory(std::string(s.homeDir.c_str()) + "\\userins");
  }
  return endAt(dialog, IDD_CONFIRM, 1);
}

// In the order the wizard shows them: 600, 100, 200, 500 and 400.
constexpr WizardDialogs kStandIns{setupTypeStub, homeStub, userStub, fontStub, confirmationStub};

class RunFlow : public KitTest {
 protected:
  // The statics outlive a test, and one that ends early leaves its pass in the plan, as a Cancel
  // on the shared question does. Setting the dialogs again also undoes a table that another test
  // installed.
  RunFlow() {
    plan().clear();
    dialogsShown().clear();
    setWizardDialogs(&kStandIns);
    makeKit("C:\\KIT");
  }
  void planPasses(std::vector<Pass> passes) { plan().assign(passes.begin(), passes.end()); }
  // After a run the scratch text holds the second stage's command line.
  std::string commandLine() const { return session().scratchText.c_str(); }
};

TEST_F(RunFlow, FindsTheSourceByTheDriveTypeOfTheProgramsPath) {
  const struct {
    const char* program;
    const char* kitDir;  // where install.ins lies
    const char* sourceDir;
    char kind;
    const char* script;
    const char* help;
  } cases[] = {
      {"A:\\DISK1\\SETUP.EXE", "A:\\", "A:\\", 'F', "A:\\install.ins", "A:\\setup.hlp"},
      {"C:\\SETUP.EXE", "C:\\", "C:\\", 'H', "C:\\install.ins", "C:\\setup.hlp"},
      {"D:\\KIT\\DISK1\\SETUP.EXE", "D:\\KIT\\DISK1", "D:\\KIT\\DISK1", 'R', "D:\\KIT\\DISK1\\install.ins",
       "D:\\KIT\\DISK1\\setup.hlp"},
      {"C:\\KIT\\", "C:\\KIT", "C:\\KIT", 'H', "C:\\KIT\\install.ins", "C:\\KIT\\setup.hlp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    // The cases share one session, so a path left by the round before could otherwise pass for
    // this one's.
    resetSession();
    makeKit(c.kitDir);
    setProgramPath(c.program);
    ASSERT_EQ(locateSource(nullptr), 1);
    EXPECT_EQ(session().sourceDir, c.sourceDir);
    EXPECT_EQ(session().sourceKind, c.kind);
    EXPECT_EQ(session().scriptPathBuffer, c.script);
    EXPECT_STREQ(session().scriptPath, c.script);
    EXPECT_EQ(session().helpFilePath, c.help);
  }
}

// Where the program cannot have a source, it ends without any window or
// box, with one line on standard error that names the reason.
TEST_F(RunFlow, EndsWithALineWhereThereIsNoUsableSource) {
  const std::string longKit = "C:\\" + std::string(52, 'k');  // the program's path: 65 characters
  const struct {
    std::string program;
    const char* line;
  } cases[] = {
      {"E:\\SETUP.EXE", "the source drive E: is a CD-ROM drive; setup starts only from a removable, fixed or network drive"},
      {"R:\\SETUP.EXE", "the source drive R: is a RAM disk"},
      {"Q:\\SETUP.EXE", "the source drive Q: is a drive without a root directory"},
      {"", "the program's path has no drive letter"},
      {longKit + "\\SETUP.EXE", "is longer than 64 characters; start setup from a shorter path"},
  };
  // The kit itself lies where a path cut to 64 characters would lead
  // (C:\kkk...\SETU cut to its directory): it must not be read.
  makeKit(longKit);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    resetSession();
    // An administrator could be asked the shared-installation question, so the absence of boxes
    // below holds for that user too.
    setAdministrator(true);
    // The lines gather over the rounds; emptied here, so that exactly one line must come from this
    // case.
    const_cast<std::vector<std::string>&>(problemLines()).clear();
    setProgramPath(c.program);
    // The exit status is 0 even without a source, so only the outcome and the line on standard
    // error tell what happened.
    EXPECT_EQ(runProgram(), 0);
    EXPECT_FALSE(outcome.sourceLocated);
    ASSERT_EQ(problemLines().size(), 1u);
    EXPECT_NE(problemLines()[0].find(c.line), std::string::npos) << problemLines()[0];
    EXPECT_TRUE(host.messages().empty());
    EXPECT_TRUE(host.dialogs().empty());
  }
}

TEST_F(RunFlow, TakesAProgramPathOfSixtyFourCharacters) {
  // 3 characters for the drive, 51 for the name and 10 for \SETUP.EXE make 64, the longest path
  // accepted; one more is refused in the test above.
  const std::string kit = "C:\\" + std::string(51, 'k');
  makeKit(kit);
  setProgramPath(kit + "\\SETUP.EXE");
  ASSERT_EQ(std::string(kit + "\\SETUP.EXE").size(), 64u);
  EXPECT_EQ(locateSource(nullptr), 1);
  EXPECT_EQ(session().sourceDir, kit);
}

TEST_F(RunFlow, RunsTheAdministratorTestBeforeJudgingTheDrive) {
  setAdministrator(true);
  setProgramPath("E:\\SETUP.EXE");
  EXPECT_EQ(locateSource(nullptr), 0);
  // Drive E: is refused, yet the flag is already set, which proves that the administrator test
  // came first.
  EXPECT_EQ(session().isAdministrator, 1);
}

// Each setup type ends with its command line, the second stage started
// with the same arguments on the home drive, and exit status 0.
TEST_F(RunFlow, StartsTheSecondStageWithTheCommandLineOfEachSetupType) {
  // The program is copied to the user directory if there is one, otherwise to the home directory,
  // and is started from there. The working folder follows the home drive in either case: with home
  // d:\shared and user c:\me, C:\me\setup2.exe runs on d:. The directory with a space shows why
  // the arguments are compared one by one: in the command line it is unquoted, but it must arrive
  // as a single argument.
  const struct {
    Pass pass;
    const char* commandLine;
    std::vector<std::string> arguments;
    const char* copiedTo;
    char homeDrive;
  } cases[] = {
      {{'P', 'C', "c:\\qrz", "c:\\qrz\\usr"}, "c:\\qrz\\usr\\setup2.exe c:\\qrz /u c:\\qrz\\usr",
       {"c:\\qrz\\usr\\setup2.exe", "c:\\qrz", "/u", "c:\\qrz\\usr"}, "C:\\qrz\\usr\\setup2.exe", 'c'},
      {{'U', 'U', "d:\\shared", "c:\\me"}, "c:\\me\\setup2.exe d:\\shared /u c:\\me",
       {"c:\\me\\setup2.exe", "d:\\shared", "/u", "c:\\me"}, "C:\\me\\setup2.exe", 'd'},
      {{'S', 'C', "d:\\shared", ""}, "d:\\shared\\setup2.exe d:\\shared", {"d:\\shared\\setup2.exe", "d:\\shared"},
       "D:\\shared\\setup2.exe", 'd'},
      {{'P', 'C', "c:", "d:\\u"}, "d:\\u\\setup2.exe c: /u d:\\u", {"d:\\u\\setup2.exe", "c:", "/u", "d:\\u"},
       "D:\\u\\setup2.exe", 'c'},
      {{'S', 'U', "c:\\my kit\\home", ""}, "c:\\my kit\\home\\setup2.exe c:\\my kit\\home",
       {"c:\\my kit\\home\\setup2.exe", "c:\\my kit\\home"}, "C:\\my kit\\home\\setup2.exe", 'c'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.commandLine);
    resetSession();
    ::unlink(hostPath("C:\\second-stage.record").c_str());
    planPasses({c.pass});
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(outcome.secondStageStarted);
    EXPECT_EQ(commandLine(), c.commandLine);
    // The record of the round before was deleted above, so what is read here was written by this
    // round's second stage.
    const std::optional<SecondStageRecord> record = waitForSecondStage();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->arguments, c.arguments);
    // Without a backslash, so the folder is that of the drive itself.
    EXPECT_EQ(record->workingFolder, hostPath(std::string(1, c.homeDrive) + ":"));
    EXPECT_TRUE(exists(c.copiedTo));
  }
}

TEST_F(RunFlow, CopyAsksForTheImageAndStartsTheSecondStageInTheCopy) {
  planPasses({{'C', 'C', "c:\\qrzimage", ""}});
  host.answer(IDYES);
  EXPECT_EQ(runProgram(), 0);
  // Copy goes from the home directory to its own question and shows no user, font or confirmation
  // dialog, so its planned pass is never taken off.
  EXPECT_EQ(dialogsShown(), (std::vector<int>{IDD_SETUPTYPE, IDD_HOMEDIR}));
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].text,
            "An image of the setup disks will be copied to the directory:\r\n\r\nc:\\qrzimage\r\n\r\nIs this correct?");
  // Masks out the icon and modality bits and compares only the buttons.
  EXPECT_EQ(host.messages()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
  // The copy of install.ins, with the two keys the writer adds for a Copy.
  EXPECT_EQ(fileText("C:\\qrzimage\\install.ini"),
            *fileText("C:\\KIT\\install.ins") + "[INSTALL]\r\nMISCINFO=3HCC10\r\nSRCDIR=C:\\KIT\r\n");
  EXPECT_EQ(commandLine(), "c:\\qrzimage\\setup2.exe c:\\qrzimage");
  ASSERT_TRUE(waitForSecondStage());
}

TEST_F(RunFlow, CopyNamesAnImageCopyThatFails) {
  // The old file is made read-only next, so the copy onto it fails, and its text shows afterwards
  // that nothing was overwritten.
  writeKitFile("C:\\qrzimage\\install.ini", "kept\r\n");
  ::chmod(hostPath("C:\\qrzimage\\install.ini").c_str(), 0444);
  planPasses({{'C', 'C', "c:\\qrzimage", ""}});
  // Yes confirms the image question; OK closes the box that names the failed copy.
  host.answer(IDYES).answer(IDOK);
  EXPECT_EQ(runProgram(), 0);
  EXPECT_TRUE(outcome.stoppedOnFailure);
  EXPECT_EQ(host.messages().back().text, "Can't copy C:\\KIT\\install.ins to c:\\qrzimage\\install.ini!");
  EXPECT_EQ(problemLines(), std::vector<std::string>{"Can't copy C:\\KIT\\install.ins to c:\\qrzimage\\install.ini!"});
  EXPECT_EQ(fileText("C:\\qrzimage\\install.ini"), "kept\r\n");
  EXPECT_FALSE(secondStageStarted());
}

TEST_F(RunFlow, CopyToARootShowsItsRootForm) {
  planPasses({{'C', 'C', "d:", ""}});
  host.answer(IDNO).answer(IDOK);
  EXPECT_EQ(runProgram(), 0);
  ASSERT_EQ(host.messages().size(), 2u);
  // The directory was given as "d:", but the question has to show it as "d:\".
  EXPECT_NE(host.messages()[0].text.find("\r\n\r\nd:\\\r\n\r\n"), std::string::npos);
  EXPECT_EQ(host.messages()[1].text, "Please run setup again.");
  EXPECT_FALSE(outcome.wizardCompleted);
  EXPECT_FALSE(exists("D:\\install.ini"));
  EXPECT_FALSE(secondStageStarted());
}

TEST_F(RunFlow, ASharedSetupLeavesWhatALaterUserSetupStartsFrom) {
  planPasses({{'S', 'C', "c:\\shared", ""}});
  EXPECT_EQ(runProgram(), 0);
  for (const char* name : {"setup2.exe", "setup.exe", "install.ins", "setup.hlp"}) {
    EXPECT_TRUE(exists(std::string("C:\\shared\\userins\\") + name)) << name;
  }
  // The help file is copied unchanged, while install.ins gains USERINS=1 at the end of its [setup]
  // section.
  EXPECT_EQ(fileText("C:\\shared\\userins\\setup.hlp"), fileText("C:\\KIT\\setup.hlp"));
  const std::string copied = *fileText("C:\\shared\\userins\\install.ins");
  EXPECT_NE(copied.find("[setup]\r\nNAME=Quorix/NT\r\nPROTO=c:\\qrz\r\nNDISKS=3\r\nLABEL=QRZVERSION\r\nUSERINS=1\r\n"),
            std::string::npos)
      << copied;
  ASSERT_TRUE(waitForSecondStage());
}

TEST_F(RunFlow, APersonalSetupCopiesOnlyTheSecondStage) {
  planPasses({{'P', 'C', "c:\\qrz", "c:\\qrz\\usr"}});
  EXPECT_EQ(runProgram(), 0);
  // With a user part the second stage goes into the user directory alone; the home directory gets
  // neither the program nor a userins directory.
  EXPECT_TRUE(exists("C:\\qrz\\usr\\setup2.exe"));
  EXPECT_FALSE(exists("C:\\qrz\\setup2.exe"));
  EXPECT_FALSE(exists("C:\\qrz\\userins"));
  ASSERT_TRUE(waitForSecondStage());
}

// The question comes after dialog 600 of every pass for an administrator
// whose setup installs a user part, and never otherwise.
TEST_F(RunFlow, AsksTheSharedInstallationQuestionOnlyOfAnAdministratorWithAUserPart) {
  const struct {
    bool administrator;
    std::vector<Pass> passes;
    int questions;
  } cases[] = {
      {true, {{'P', 'C', "c:\\qrz", "c:\\u", IDRETRY}, {'U', 'C', "c:\\qrz", "c:\\u", IDOK}}, 2},
      {true, {{'S', 'C', "c:\\qrz", "", IDRETRY}, {'C', 'C', "c:\\img", "", IDOK}}, 0},
      {false, {{'P', 'C', "c:\\qrz", "c:\\u", IDRETRY}, {'U', 'C', "c:\\qrz", "c:\\u", IDOK}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.questions);
    resetSession();
    // A new host drops the messages and answers of the round before, which would spoil the count.
    host = ScriptedHost();
    setAdministrator(c.administrator);
    planPasses(c.passes);
    for (int i = 0; i < c.questions; ++i) host.answer(IDNO);
    // Copy puts a question of its own after the wizard's, so its answer is queued last.
    if (c.passes.back().type == 'C') host.answer(IDYES);
    EXPECT_EQ(runProgram(), 0);
    int asked = 0;
    for (const MessageRecord& m : host.messages()) {
      // Skips other boxes, such as Copy's question about the image.
      if (m.text.find("shared by all users") == std::string::npos) continue;
      ++asked;
      EXPECT_EQ(m.text,
                "Would you like to perform an installation that can be shared by all users who have not yet "
                "performed a Personal/User installation on this machine?");
      EXPECT_EQ(m.type, static_cast<UINT>(MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION | MB_TASKMODAL));
      EXPECT_EQ(m.caption, "Quorix/NT 4.0 - Setup");
    }
    EXPECT_EQ(asked, c.questions);
  }
}

TEST_F(RunFlow, KeepsTheSharedAnswerIntoAPassThatDoesNotAsk) {
  setAdministrator(true);
  planPasses({{'P', 'C', "c:\\qrz", "c:\\u", IDRETRY}, {'S', 'C', "c:\\qrz", "", IDOK}});
  host.answer(IDYES);
  EXPECT_EQ(runProgram(), 0);
  EXPECT_EQ(session().sharedForAllUsers, 1);
  // The second pass is Shared: it leaves out dialog 200 and the question, and the Yes of the first
  // pass stays in force.
  EXPECT_EQ(dialogsShown(), (std::vector<int>{600, 100, 200, 500, 400, 600, 100, 500, 400}));
  ASSERT_TRUE(waitForSecondStage());
}

TEST_F(RunFlow, CancelOnTheSharedQuestionEndsWithoutStarting) {
  setAdministrator(true);
  planPasses({{'U', 'C', "c:\\qrz", "c:\\u"}});
  host.answer(IDCANCEL);
  EXPECT_EQ(runProgram(), 0);
  // The question follows dialog 600 directly, so a Cancel there means that no directory is ever
  // asked for.
  EXPECT_EQ(dialogsShown(), std::vector<int>{IDD_SETUPTYPE});
  EXPECT_EQ(session().sharedForAllUsers, 0);
  EXPECT_FALSE(outcome.wizardCompleted);
  EXPECT_FALSE(secondStageStarted());
}

TEST_F(RunFlow, ACancelledConfirmationStartsNothing) {
  planPasses({{'P', 'C', "c:\\qrz", "c:\\u", IDCANCEL}});
  EXPECT_EQ(runProgram(), 0);
  EXPECT_FALSE(outcome.wizardCompleted);
  EXPECT_FALSE(exists("C:\\u\\setup2.exe"));
  EXPECT_FALSE(secondStageStarted());
  // The screen is given back only on the way to the second stage, which this run does not reach.
  EXPECT_EQ(host.screenReleases(), 0);
}

TEST_F(RunFlow, SkipsTheFontDialogWhenAskFontsIsCleared) {
  const WizardDialogs noFonts{setupTypeStub, homeStub,
                              [](HWND dialog, UINT message, WPARAM w, LPARAM l) -> INT_PTR {
                                // Clears the flag before userStub ends the dialog, since the
                                // wizard looks at it next to decide about dialog 500.
                                if (message == WM_INITDIALOG) session().askFonts = 0;
                                return userStub(dialog, message, w, l);
                              },
                              fontStub, confirmationStub};
  // The table is local and handed over by address, so it must live until runProgram returns; the
  // next test's constructor replaces it.
  setWizardDialogs(&noFonts);
  planPasses({{'U', 'C', "c:\\qrz", "c:\\u"}});
  EXPECT_EQ(runProgram(), 0);
  EXPECT_EQ(dialogsShown(), (std::vector<int>{600, 100, 200, 400}));
}

TEST_F(RunFlow, NamesAFinalCopyThatFailsAndStartsNothing) {
  ::unlink(hostPath("C:\\KIT\\setup2.exe").c_str());
  planPasses({{'P', 'C', "c:\\qrz", "c:\\qrz\\usr"}});
  host.answer(IDOK);
  EXPECT_EQ(runProgram(), 0);
  // A failed final copy leaves the wizard uncompleted, although every dialog was accepted.
  EXPECT_FALSE(outcome.wizardCompleted);
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].text, "Can't copy C:\\KIT\\setup2.exe to c:\\qrz\\usr\\setup2.exe!");
  EXPECT_EQ(host.messages()[0].caption, "Quorix/NT 4.0 - Setup");
  EXPECT_EQ(host.messages()[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION | MB_TASKMODAL));
  EXPECT_FALSE(secondStageStarted());
}

TEST_F(RunFlow, StopsTheSharedCopiesAtTheFirstThatFails) {
  ::unlink(hostPath("C:\\KIT\\setup.hlp").c_str());
  planPasses({{'S', 'C', "c:\\shared", ""}});
  host.answer(IDOK);
  EXPECT_EQ(runProgram(), 0);
  // The removed setup.hlp is copied after install.ins, so install.ins is already there when the
  // copying stops.
  EXPECT_EQ(messageTexts(),
            std::vector<std::string>{"Can't copy C:\\KIT\\setup.hlp to c:\\shared\\userins\\setup.hlp!"});
  EXPECT_TRUE(exists("C:\\shared\\userins\\install.ins"));
  EXPECT_EQ(fileText("C:\\shared\\userins\\install.ins"), fileText("C:\\KIT\\install.ins"))
      << "USERINS is written only after all four copies";
  EXPECT_FALSE(secondStageStarted());
}

TEST_F(RunFlow, SaysSoWhenTheSecondStageCannotStart) {
  ::chmod(hostPath("C:\\KIT\\setup2.exe").c_str(), 0644);
  // The program lost its execute permission above but can still be read, so the copy succeeds and
  // only the start fails. That is why wizardCompleted is true here while secondStageStarted is
  // not.
  planPasses({{'P', 'C', "c:\\qrz", "c:\\qrz\\usr"}});
  host.answer(IDOK);
  EXPECT_EQ(runProgram(), 0);
  EXPECT_TRUE(outcome.wizardCompleted);
  EXPECT_FALSE(outcome.secondStageStarted);
  EXPECT_EQ(messageTexts(), std::vector<std::string>{"Can't start Setup2!"});
  EXPECT_EQ(host.screenReleases(), 1) << "the screen is given back before the second stage is started";
}

}  // namespace
}  // namespace qrz::testing
