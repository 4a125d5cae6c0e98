// Unattended runs: answer files replayed through the dialogs, the ways a
// replay stops, the answers left over and the exit codes.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "session/setup_session.h"
#include "support/kit_test.h"
#include "unattended/unattended_run.h"

namespace qrz::testing {
namespace {

// Each test lays down the kit, feeds setup an answer file and checks the exit code together with
// the last problem line. The answer file lies in the test folder beside the drive folders, so it
// is on none of the test's drives.
class UnattendedRun : public KitTest {
 protected:
  UnattendedRun() { makeKit("C:\\KIT"); }
  // Runs setup answered from `answers`; the exit code.
  int replay(const std::string& answers) {
    // The same name is used for every replay, so a later run in a test overwrites the earlier
    // answers, and expected messages can name answers.txt.
    writeFile(folder.path() + "/answers.txt", answers);
    return runAnswered(folder.path() + "/answers.txt");
  }
  // The placeholder avoids calling back() on an empty list, which would be undefined, and shows up
  // readably in a failed comparison.
  std::string lastLine() const { return problemLines().empty() ? "(none)" : problemLines().back(); }
};

// These are eleven lines, and the last ends in a newline. Tests append sections to them and expect
// line numbers counted from there, so adding or removing a line here shifts those numbers.
constexpr const char* kCopyToImage =
    "[setup type]\ntype = Copy\nbutton = OK\n"
    "[message]\nanswer = OK\ntext = Please make sure that you copy to an empty directory.\n"
    "[home directory]\ndirectory = c:\\image\nbutton = OK\n"
    "[message]\nanswer = Yes\n";

TEST_F(UnattendedRun, ACopyEndsWithTheSecondStageStartedInTheCopy) {
  EXPECT_EQ(replay(kCopyToImage), kExitStarted) << lastLine();
  // The copy of install.ins, with the two keys the writer adds for a Copy.
  EXPECT_EQ(fileText("C:\\image\\install.ini"),
            *fileText("C:\\KIT\\install.ins") + "[INSTALL]\r\nMISCINFO=3HCC10\r\nSRCDIR=C:\\KIT\r\n");
  // The second stage is a process of its own and may still be starting when setup has returned, so
  // its record is waited for.
  const std::optional<SecondStageRecord> record = waitForSecondStage();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->arguments, (std::vector<std::string>{"c:\\image\\setup2.exe", "c:\\image"}));
}

// A directory with trailing blanks and dots names the folder without them,
// as on Windows: install.ini and the second stage get the one spelling.
TEST_F(UnattendedRun, TrailingBlanksAndDotsNameTheCanonicalFolder) {
  // After C++ unescaping the file holds "c:\\image. " in quotes; the quotes keep the trailing
  // blank, and the doubled backslash stands for one. The confirmation's text is matched too, which
  // shows that the box already names c:\image without the dot and blank.
  EXPECT_EQ(replay("[setup type]\ntype = Copy\nbutton = OK\n[message]\nanswer = OK\n"
                   "[home directory]\ndirectory = \"c:\\\\image. \"\nbutton = OK\n"
                   "[message]\nanswer = Yes\ntext = \"An image of the setup disks will be copied to the directory:\\n\\n"
                   "c:\\\\image\\n\\nIs this correct?\"\n"),
            kExitStarted)
      << lastLine();
  EXPECT_TRUE(exists("C:\\image\\install.ini"));
  // On the host "image. " would be a separate folder, so its absence shows that the trimmed name
  // was used for creating it as well.
  EXPECT_FALSE(exists("C:\\image. "));
  const std::optional<SecondStageRecord> record = waitForSecondStage();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->arguments, (std::vector<std::string>{"c:\\image\\setup2.exe", "c:\\image"}));
}

TEST_F(UnattendedRun, ARefusedEntryIsAnsweredAndTheNextOneTaken) {
  // C:IMAGE has no backslash after the colon and is refused. The dialog then waits again, and a
  // second [home directory] section answers it.
  EXPECT_EQ(replay("[setup type]\ntype = Copy\nbutton = OK\n[message]\nanswer = OK\n"
                   "[home directory]\ndirectory = C:IMAGE\nbutton = OK\n"
                   "[message]\nanswer = OK\ntext = Please specify a full path name for this directory: c:image\n"
                   "[home directory]\ndirectory = C:\\Image\nbutton = OK\n"
                   "[message]\nanswer = Yes\n"),
            kExitStarted)
      << lastLine();
  // hostPath keeps the spelling it is given, so on a case-sensitive file system this finds the
  // folder only if C:\Image was turned into lower case.
  EXPECT_TRUE(exists("C:\\image\\install.ini")) << "typed in capitals, the field holds lower case";
}

// A text with a blank at its end can be matched when it is quoted.
TEST_F(UnattendedRun, AQuotedTextKeepsItsTrailingBlank) {
  // An empty `directory =` clears the field, so the refusal ends in a blank with no path after it.
  // The later section has no directory key and only presses Cancel.
  EXPECT_EQ(replay("[setup type]\ntype = Copy\nbutton = OK\n[message]\nanswer = OK\n"
                   "[home directory]\ndirectory =\nbutton = OK\n"
                   "[message]\nanswer = OK\ntext = \"Please specify a full path name for this directory: \"\n"
                   "[home directory]\nbutton = Cancel\n[message]\nanswer = Yes\n"),
            kExitCancelled)
      << lastLine();
}

TEST_F(UnattendedRun, CancelConfirmedEndsWithOne) {
  EXPECT_EQ(replay("[setup type]\nbutton = Cancel\n"
                   "[message]\nanswer = Yes\ntext = Are you sure you want to exit Quorix/NT Setup now?\n"),
            kExitCancelled)
      << lastLine();
  // Checked at once, without waiting, since no start is expected.
  EXPECT_FALSE(secondStageStarted());
}

TEST_F(UnattendedRun, NoToTheImageCopyEndsWithOne) {
  std::string answers = kCopyToImage;
  answers.replace(answers.rfind("Yes"), 3, "No");
  answers += "[message]\nanswer = OK\ntext = Please run setup again.\n";
  EXPECT_EQ(replay(answers), kExitCancelled) << lastLine();
}

TEST_F(UnattendedRun, CancelOnTheSharedQuestionEndsWithOne) {
  // The shared question is put only to an administrator. Cancel there ends setup without the exit
  // question, so the answers hold no further [message].
  setAdministrator(true);
  EXPECT_EQ(replay("[setup type]\ntype = Personal\nbutton = OK\n[message]\nanswer = Cancel\n"), kExitCancelled)
      << lastLine();
}

TEST_F(UnattendedRun, AKitWithoutItsScriptEndsWithFour) {
  ::unlink(hostPath("C:\\KIT\\install.ins").c_str());
  EXPECT_EQ(replay("[message]\nanswer = OK\ntext = Bad .ins file\n"), kExitFailed) << lastLine();
  // The problem line says more than the box text in the answers: it adds the script's drive path,
  // the reason and the host path.
  EXPECT_EQ(lastLine(), "Bad .ins file C:\\KIT\\install.ins: the file does not exist (host path " +
                            hostPath("C:\\KIT") + "/install.ins)");
}

TEST_F(UnattendedRun, ASecondStageThatCannotStartEndsWithFour) {
  ::chmod(hostPath("C:\\KIT\\setup2.exe").c_str(), 0644);
  // Mode 0644 leaves setup2.exe readable but not executable, so the copy succeeds and only the
  // start fails, even for the superuser. The extra section answers the box that reports it.
  EXPECT_EQ(replay(std::string(kCopyToImage) + "[message]\nanswer = OK\ntext = Can't start Setup2!\n"), kExitFailed)
      << lastLine();
}

// The box that reports the failure setup ends on needs no answer: the run
// ends with 4 and the failure's line on standard error.
TEST_F(UnattendedRun, AFailureThatEndsSetupNeedsNoAnswer) {
  // breakKit is stored here and called in the loop, after a fresh kit has been laid down. The
  // answers are empty where setup fails before its first dialog, and the full Copy answers where
  // it fails only at the end.
  const struct {
    const char* what;
    std::function<void()> breakKit;
    std::string answers;
    std::string line;
  } cases[] = {
      {"no install.ins", [this] { ::unlink(hostPath("C:\\KIT\\install.ins").c_str()); }, "",
       "Bad .ins file C:\\KIT\\install.ins: the file does not exist (host path "},
      {"a broken script",
       [this] { makeKit("C:\\KIT", standardScript().remove("setup", "NAME")); }, "",
       "Bad .ins file C:\\KIT\\install.ins: [setup] NAME is missing or empty"},
      {"no setup2.exe", [this] { ::unlink(hostPath("C:\\KIT\\setup2.exe").c_str()); },
       kCopyToImage, "Can't copy C:\\KIT\\setup2.exe to c:\\image\\setup2.exe!"},
      {"setup2.exe that cannot start",
       [this] { ::chmod(hostPath("C:\\KIT\\setup2.exe").c_str(), 0644); }, kCopyToImage,
       "Can't start Setup2! c:\\image\\setup2.exe c:\\image"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The session outlives a run, so without the reset the choices of one case would carry over
    // into the next.
    resetSession();
    makeKit("C:\\KIT");
    // makeKit renews only the kit, so what an earlier Copy case left in the target folder is
    // cleared separately.
    std::filesystem::remove_all(hostPath("C:\\image"));
    c.breakKit();
    EXPECT_EQ(replay(c.answers), kExitFailed) << lastLine();
    // rfind with position 0 tests for a prefix. The first case needs this, because its line goes
    // on with a host path that differs from run to run.
    EXPECT_EQ(lastLine().rfind(c.line, 0), 0u) << lastLine();
  }
}

// Each stops at once with exit code 3 and names the line and what setup
// shows.
TEST_F(UnattendedRun, StopsWhereTheAnswersDoNotFit) {
  const struct {
    const char* what;
    std::string answers;
    const char* line;
  } cases[] = {
      {"another dialog", "[home directory]\nbutton = OK\n",
       "answers.txt line 1: [home directory] answers dialog 100; setup shows dialog 600 \"Quorix/NT 4.0 - Setup\""},
      {"a box while a dialog waits", "[message]\nanswer = OK\n",
       "answers.txt line 1: [message] answers a message box; setup shows dialog 600"},
      {"a dialog while a box waits", "[setup type]\nbutton = Cancel\n[setup type]\nbutton = OK\n",
       "answers.txt line 3: [setup type] does not answer a message box; setup shows the message box \"Are you sure "
       "you want to exit Quorix/NT Setup now?\""},
      {"an unknown key", "; first\n[setup type]\ncolour = blue\nbutton = OK\n",
       "answers.txt line 3: unknown key \"colour\" in [setup type]; setup shows dialog 600"},
      {"an unknown value", "[setup type]\ntype = Network\nbutton = OK\n",
       "answers.txt line 2: unknown type \"Network\"; setup shows dialog 600"},
      {"an unknown section", "[welcome]\nbutton = OK\n", "answers.txt line 1: unknown section [welcome]"},
      {"a button the box has not", "[setup type]\nbutton = Cancel\n[message]\nanswer = OK\n",
       "answers.txt line 4: the box has no button \"OK\"; setup shows the message box"},
      {"a differing text", "[setup type]\nbutton = Cancel\n[message]\nanswer = Yes\ntext = Really?\n",
       "answers.txt line 5: the box's text is not \"Really?\"; setup shows the message box \"Are you sure"},
      {"the file ends early", "[setup type]\ntype = Shared\n\n",
       "answers.txt line 3: the answer file ends here; setup shows dialog 600"},
      {"an unknown font set",
       "[setup type]\ntype = Shared\nbutton = OK\n[home directory]\nbutton = OK\n[fonts]\nfonts = nothere\n",
       "answers.txt line 7: font set \"nothere\" is not in the list; setup shows dialog 500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A run that stops halfway leaves its choices behind, such as type = Shared, so each case
    // starts from a new session.
    resetSession();
    EXPECT_EQ(replay(c.answers), kExitAnswersDoNotFit);
    EXPECT_EQ(lastLine().rfind(folder.path() + "/" + c.line, 0), 0u) << lastLine();
  }
}

TEST_F(UnattendedRun, AnswersLeftOverEndWithThreeAndNameTheFirst) {
  EXPECT_EQ(replay(std::string(kCopyToImage) + "\n[confirmation]\nbutton = Start\n[message]\nanswer = OK\n"),
            kExitAnswersDoNotFit);
  EXPECT_EQ(lastLine(), folder.path() + "/answers.txt line 13: this answer and those after it were not used");
  // Left-over answers change the exit code but not the installation, which has been carried out by
  // then.
  EXPECT_TRUE(waitForSecondStage()) << "the run itself went on to the end";
}

TEST_F(UnattendedRun, AFailureKeepsItsCodeWithAnswersLeftOver) {
  ::chmod(hostPath("C:\\KIT\\setup2.exe").c_str(), 0644);
  EXPECT_EQ(replay(std::string(kCopyToImage) + "[message]\nanswer = OK\n[message]\nanswer = OK\n"), kExitFailed);
  EXPECT_EQ(lastLine(), folder.path() + "/answers.txt line 14: this answer and those after it were not used");
}

// Update, then Copy twice around a Cancel answered No: the second click of
// Copy saves Update as not selected, so Personal brings Complete back.
TEST_F(UnattendedRun, ClicksTheNamedTypeAgainWithTheRuleItHas) {
  EXPECT_EQ(replay("[setup type]\nkind = Update\ntype = Copy\n"
                   "[setup type]\nkind = Update\n"
                   "[setup type]\ntype = Copy\nbutton = Cancel\n"
                   "[message]\nanswer = No\n"
                   "[setup type]\ntype = Copy\n"
                   "[setup type]\ntype = Personal\nbutton = Cancel\n"
                   "[message]\nanswer = Yes\n"),
            kExitAnswersDoNotFit)
      << "kind = Update cannot follow type = Copy in one section";
  EXPECT_NE(lastLine().find("line 2: Update cannot be chosen now"), std::string::npos) << lastLine();

  resetSession();
  // The same clicks with Update in a section of its own. Sections without a button keep the dialog
  // open, and the No brings it back, so Copy is clicked a second time while it is already chosen.
  EXPECT_EQ(replay("[setup type]\nkind = Update\n"
                   "[setup type]\ntype = Copy\nbutton = Cancel\n"
                   "[message]\nanswer = No\n"
                   "[setup type]\ntype = Copy\n"
                   "[setup type]\ntype = Personal\nbutton = Cancel\n"
                   "[message]\nanswer = Yes\n"),
            kExitCancelled)
      << lastLine();
  // If the repeated Copy were skipped as no change, the value saved by the first click would
  // remain and Personal would bring Update back.
  EXPECT_EQ(session().installKind, InstallKind::Complete);
  EXPECT_EQ(session().savedUpdateChoice, 0);
}

TEST_F(UnattendedRun, AnUnreadableOrMalformedFileIsAUsageError) {
  EXPECT_EQ(runAnswered(folder.path() + "/missing.txt"), kExitUsage);
  EXPECT_EQ(lastLine(), "cannot read the answer file " + folder.path() + "/missing.txt");
  // The second line has no equals sign, so it is neither a header nor a key with a value.
  EXPECT_EQ(replay("[setup type]\nbutton OK\n"), kExitUsage);
  EXPECT_EQ(lastLine(), folder.path() + "/answers.txt line 2: expected a section header or \"key = value\"");
  // The header before the bad line was valid, yet no dialog was shown: the whole file is parsed
  // before setup starts.
  EXPECT_TRUE(host.dialogs().empty());
}

// Only a regular file of a sensible size is read: a device would fill the
// memory, a FIFO without a writer would wait for ever.
TEST_F(UnattendedRun, AnAnswerFileThatIsNoRegularFileIsAUsageError) {
  const std::string fifo = folder.path() + "/fifo";
  // Opening this for reading would block, as nothing writes to it, so the file's type has to be
  // checked without waiting on it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string large = folder.path() + "/large.txt";
  // Ten bytes of comment and 1,048,576 blanks make the file ten bytes too large. Its content is
  // otherwise harmless, so only the size can cause the refusal.
  writeFile(large, "; comment\n" + std::string(1024 * 1024, ' '));
  const struct {
    std::string path;
    std::string line;
  } cases[] = {
      {"/dev/zero", "the answer file /dev/zero is not a regular file"},
      {fifo, "the answer file " + fifo + " is not a regular file"},
      {folder.path(), "the answer file " + folder.path() + " is not a regular file"},
      {large, "the answer file " + large + " is larger than 1 MB"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(runAnswered(c.path), kExitUsage) << c.path;
    EXPECT_EQ(lastLine(), c.line);
  }
  // None of the refused files got as far as showing a dialog.
  EXPECT_TRUE(host.dialogs().empty());
}

}  // namespace
}  // namespace qrz::testing
