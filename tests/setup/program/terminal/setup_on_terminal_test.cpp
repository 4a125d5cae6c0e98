// The built setup on a real terminal: its first dialog and its end, a
// refused script, a directory typed in capitals and refused before a good
// one, a whole Personal installation by keys, and a recorded installation
// replayed to the same files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "terminal/kit_on_terminal.h"

namespace qrz::testing {
namespace {

namespace fs = std::filesystem;

using SetupOnTerminal = KitOnTerminal;

TEST_F(SetupOnTerminal, ShowsTheFirstDialogAndEndsOnEscAndYes) {
  start();
  ASSERT_TRUE(waitFor("Type of Setup")) << screen_;
  EXPECT_TRUE(has(screen_, "Quorix/NT 4.0 - Setup"));
  tmux_->sendKeys({"Escape"});
  ASSERT_TRUE(waitFor("Are you sure you want to exit Quorix/NT Setup now?")) << screen_;
  tmux_->sendKeys({"y"});
  EXPECT_EQ(waitForStatus(), "status 0\n");
  EXPECT_EQ(errors(), "");
  ASSERT_TRUE(waitFor("terminal is back")) << screen_;
  EXPECT_FALSE(has(screen_, "Type of Setup")) << screen_;
}

TEST_F(SetupOnTerminal, ARefusedScriptIsShownAndNamedOnStandardErrorAfterwards) {
  script = ScriptText().set("setup", "NAME", "Quorix/NT");
  start();
  ASSERT_TRUE(waitFor("Bad .ins file")) << screen_;
  tmux_->sendKeys({"Enter"});
  EXPECT_EQ(waitForStatus(), "status 0\n");
  EXPECT_EQ(errors(), "setup: Bad .ins file C:\\KIT\\install.ins: [version] setup is missing or empty\n");
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The index of the first line at or after `from` that holds `part`, or
// the number of lines.
std::size_t lineWith(const std::vector<std::string>& lines, const std::string& part, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (SetupOnTerminal::has(lines[i], part)) return i;
  }
  return lines.size();
}

// The log on standard error waits while setup holds the screen, with the
// problem lines, and comes whole once the screen is given back, each line
// in its place among the problem lines.
TEST_F(SetupOnTerminal, ALogOnStandardErrorWaitsForTheScreenInItsOrderWithTheProblemLines) {
  script = ScriptText().set("setup", "NAME", "Quorix/NT");
  start("", "--log -");
  ASSERT_TRUE(waitFor("Bad .ins file")) << screen_;
  EXPECT_EQ(errors(), "") << "nothing is written while the screen is held";
  tmux_->sendKeys({"Enter"});
  EXPECT_EQ(waitForStatus(), "status 0\n");
  const std::vector<std::string> lines = linesOf(errors());
  const std::size_t program = lineWith(lines, " program path=");
  const std::size_t logged = lineWith(lines, " problem text=\"Bad .ins file");
  const std::size_t noted = lineWith(lines, "setup: Bad .ins file C:\\KIT\\install.ins");
  const std::size_t answered = lineWith(lines, " message kind=");
  ASSERT_EQ(program, 0u) << errors();
  EXPECT_LT(logged, noted) << errors();
  EXPECT_LT(noted, answered) << errors();
  ASSERT_LT(answered, lines.size()) << errors();
  EXPECT_TRUE(has(lines.back(), " end code=0")) << errors();
}

// With standard error on the terminal, the screen stays clean while the
// dialogs are shown; the log follows once setup has given the terminal back.
TEST_F(SetupOnTerminal, ALogOnTheTerminalDoesNotWriteOverTheDialogs) {
  errorsOnTerminal = true;
  start("", "--log -");
  leaveAtTheFirstDialog();
  if (HasFatalFailure()) return;
  EXPECT_FALSE(has(screen_, "template=")) << screen_;
  EXPECT_FALSE(has(screen_, "source directory=")) << screen_;
  EXPECT_EQ(waitForStatus(), "status 0\n");
  ASSERT_TRUE(waitFor("terminal is back")) << screen_;
  EXPECT_TRUE(has(screen_, " end code=0")) << screen_;
  EXPECT_FALSE(has(screen_, "Type of Setup")) << screen_;
}

// Lines of a log that waited for the screen and could not be written then
// fail the run as any lost line does.
TEST_F(SetupOnTerminal, AHeldLogThatCannotBeWrittenFailsTheRun) {
  errorsOnTerminal = true;
  start("", "--log - 2> /dev/full");
  leaveAtTheFirstDialog();
  if (HasFatalFailure()) return;
  EXPECT_EQ(waitForStatus(), "status 4\n");
}

// The second stage writes on the terminal from its first moment: setup
// gives the screen back before it starts it, so its first line is seen,
// on a line of its own also where there is no alternate screen (vt100),
// which keeps the last dialog on show.
class SecondStageOnTerminal : public KitOnTerminal, public ::testing::WithParamInterface<const char*> {};

TEST_P(SecondStageOnTerminal, ItsFirstLineIsSeenAfterTheHandover) {
  constexpr const char* kFirstLine = "second stage: installing";
  start(std::string("TERM=") + GetParam() + " QRZ_TEST_SECOND_STAGE_SAYS=" + shellQuoted(kFirstLine));
  installPersonalByKeys("c:\\qrz", {"Space"});
  if (HasFatalFailure()) return;
  EXPECT_EQ(waitForStatus(), "status 0\n");
  EXPECT_EQ(errors(), "");
  ASSERT_TRUE(waitForFile(record()));
  ASSERT_TRUE(waitFor("terminal is back")) << screen_;
  const std::vector<std::string> lines = linesOf(screen_);
  const bool onItsOwnLine = std::any_of(lines.begin(), lines.end(), [&](std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line == kFirstLine;
  });
  EXPECT_TRUE(onItsOwnLine) << screen_;
  EXPECT_FALSE(has(screen_, "Enter Start")) << "what follows setup is written over its key line:\n" << screen_;
}

// A second stage that cannot start is named in a box: setup takes the
// screen again after it gave it back.
TEST_F(SetupOnTerminal, ASecondStageThatCannotStartIsNamedAfterTheHandover) {
  start();
  fs::permissions(kit() / "setup2.exe", fs::perms::owner_read | fs::perms::owner_write);
  installPersonalByKeys("c:\\qrz", {"Space"});
  if (HasFatalFailure()) return;
  ASSERT_TRUE(waitFor("Can't start Setup2!")) << screen_;
  tmux_->sendKeys({"Enter"});
  EXPECT_EQ(waitForStatus(), "status 0\n");
  EXPECT_EQ(errors(), "setup: Can't start Setup2! c:\\qrz\\usr\\setup2.exe c:\\qrz /u c:\\qrz\\usr\n");
  ASSERT_TRUE(waitFor("terminal is back")) << screen_;
  EXPECT_FALSE(has(screen_, "Can't start Setup2!")) << screen_;
}

INSTANTIATE_TEST_SUITE_P(Terminals, SecondStageOnTerminal, ::testing::Values("xterm-256color", "vt100"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

TEST_F(SetupOnTerminal, TypeAndHomeDirectoryByKeysWithARefusedEntry) {
  start();
  ASSERT_TRUE(waitFor("Type of Setup")) << screen_;
  ASSERT_TRUE(has(screen_, "(*) Personal")) << screen_;
  tmux_->sendKeys({"Down"});  // the arrows choose within the type group
  ASSERT_TRUE(waitFor("(*) User")) << screen_;
  tmux_->sendKeys({"Up"});
  ASSERT_TRUE(waitFor("(*) Personal")) << screen_;
  tmux_->sendKeys({"Tab", "Enter"});  // to the kind group, then OK
  ASSERT_TRUE(answerSharedQuestionIfAsked("Please specify the home directory for Quorix/NT:", "n")) << screen_;
  EXPECT_TRUE(has(screen_, "\\qrz")) << screen_;

  tmux_->sendKeys(keysOf("A:\\QRZ"));  // over the whole proposal, which is selected
  ASSERT_TRUE(waitFor("a:\\qrz")) << screen_;
  EXPECT_FALSE(has(screen_, "A:\\QRZ")) << "the field takes capitals in lower case\n" << screen_;
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(waitFor("Invalid Drive!")) << screen_;
  std::cout << "the refused entry:\n" << screen_;
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(waitWithout("Invalid Drive!")) << screen_;

  tmux_->sendKeys(keysOf("C:\\QRZHOME"));  // the field's text is selected again
  ASSERT_TRUE(waitFor("c:\\qrzhome")) << screen_;
  EXPECT_FALSE(has(screen_, "a:\\qrz")) << screen_;
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(waitFor("Now please specify your user directory:")) << screen_;
  EXPECT_TRUE(has(screen_, "c:\\qrzhome\\usr")) << screen_;
  EXPECT_TRUE(fs::is_directory(folder_ / "c" / "qrzhome"));

  tmux_->sendKeys({"Escape"});
  ASSERT_TRUE(waitFor("Are you sure you want to exit Quorix/NT Setup now?")) << screen_;
  tmux_->sendKeys({"y"});
  EXPECT_EQ(waitForStatus(), "status 0\n");
  EXPECT_EQ(errors(), "");
}

TEST_F(SetupOnTerminal, APersonalInstallationByKeysThroughEveryDialog) {
  script.set("f1", "L2", "100 dpi screens").set("f2", "NLINES", "2").set("f2", "L2", "for laser printers");
  start();
  ASSERT_TRUE(waitFor("Type of Setup")) << screen_;
  tmux_->sendKeys({"Enter"});  // Personal, Complete
  ASSERT_TRUE(answerSharedQuestionIfAsked("Please specify the home directory for Quorix/NT:", "Enter")) << screen_;
  // The proposal lies under win32app for an administrator; typing over
  // the selected proposal gives the same home for everyone.
  tmux_->sendKeys({"c:\\qrz", "Enter"});
  ASSERT_TRUE(waitFor("Now please specify your user directory:")) << screen_;
  ASSERT_TRUE(waitFor("c:\\qrz\\usr")) << screen_;
  tmux_->sendKeys({"Enter"});  // the user directory under it

  ASSERT_TRUE(waitFor("Please select the fonts you want to use:")) << screen_;
  ASSERT_TRUE(waitFor("100 dpi screens")) << "the first set's description: " << screen_;
  tmux_->sendKeys({"Space", "Down"});
  ASSERT_TRUE(waitFor("for laser printers")) << "the description follows the caret: " << screen_;
  EXPECT_FALSE(has(screen_, "100 dpi screens"));
  tmux_->sendKeys({"Space"});
  ASSERT_TRUE(waitFor("[x] Print fonts")) << screen_;
  EXPECT_TRUE(has(screen_, "[x] Standard fonts"));
  std::cout << "dialog 500 in 80x24:\n" << screen_;
  tmux_->sendKeys({"Enter"});  // OK

  ASSERT_TRUE(waitFor("You have selected the following configuration for installation:")) << screen_;
  EXPECT_TRUE(has(screen_, "Personal"));
  EXPECT_TRUE(has(screen_, "Complete"));
  EXPECT_TRUE(has(screen_, "c:\\qrz\\usr"));
  std::cout << "dialog 400 in 80x24:\n" << screen_;
  tmux_->sendKeys({"BTab", "F4"});  // the combo of the chosen sets, opened
  ASSERT_TRUE(tmux_->waitForScreen(
      [](const std::string& s) { return has(s, "Standard fonts") && has(s, "Print fonts"); }, screen_, kLimit))
      << screen_;
  std::cout << "dialog 400 with the font sets shown:\n" << screen_;
  tmux_->sendKeys({"F4"});  // closed again
  ASSERT_TRUE(waitWithout("Print fonts")) << screen_;
  tmux_->sendKeys({"Enter"});  // Start, the default button

  EXPECT_EQ(waitForStatus(), "status 0\n");
  EXPECT_EQ(errors(), "");
  const std::string installIni = contents(folder_ / "c/qrz/install.ini");
  for (const char* line : {"g3=c:\\qrz\\fonts\\", "g2=c:\\qrz\\bin\\", "FONTSDOVECTOR=MAB", "DOVECTOR=XYUV"}) {
    EXPECT_TRUE(has(installIni, line)) << line << " in\n" << installIni;
  }
  EXPECT_FALSE(has(installIni, "MISCINFO"));
  EXPECT_EQ(contents(folder_ / "c/qrz/usr/user.ini"),
            "[INSTALL]\r\nUSERFONTS=MAB\r\nDOVECTOR=XYUV\r\nMISCINFO=3HCP10\r\nSRCDIR=C:\\KIT\r\n");
  for (const char* directory : {"qrz/bin", "qrz/fonts/misc", "qrz/fonts/f1", "qrz/fonts/f2"}) {
    EXPECT_TRUE(fs::is_directory(folder_ / "c" / directory)) << directory;
  }
  ASSERT_TRUE(waitForFile(record()));
  EXPECT_TRUE(has(contents(record()), "arg c:\\qrz\\usr\\setup2.exe\narg c:\\qrz\narg /u\narg c:\\qrz\\usr\n"))
      << contents(record());
}

// What an installation left: the ini files, the directories below
// c:\qrz and the second stage's arguments (its record's "arg" lines).
std::string installationOf(const fs::path& folder, const fs::path& record) {
  std::string what = "install.ini:\n" + KitOnTerminal::contents(folder / "c/qrz/install.ini") + "\nuser.ini:\n" +
                     KitOnTerminal::contents(folder / "c/qrz/usr/user.ini") + "\ndirectories:\n";
  std::vector<std::string> directories;
  for (const auto& entry : fs::recursive_directory_iterator(folder / "c/qrz")) {
    if (entry.is_directory()) directories.push_back(fs::relative(entry.path(), folder / "c").string());
  }
  std::sort(directories.begin(), directories.end());
  for (const std::string& directory : directories) what += directory + "\n";
  std::istringstream lines(KitOnTerminal::contents(record));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("arg ", 0) == 0) what += line + "\n";
  }
  return what;
}

// A Personal installation typed in with --record, then the recorded file
// replayed with --answers on a fresh copy of the drive: the same result.
TEST_F(SetupOnTerminal, ARecordedInstallationReplaysToTheSameFiles) {
  const fs::path answers = folder_ / "recorded.ans";
  start("", "--record " + shellQuoted(answers.string()));
  installPersonalByKeys("C:\\QRZ", {"Space", "Down", "Down", "Space"});
  if (HasFatalFailure()) return;
  EXPECT_EQ(waitForStatus(), "status 0\n");
  EXPECT_EQ(errors(), "");
  ASSERT_TRUE(waitForFile(record()));
  const std::string typed = installationOf(folder_, record());
  EXPECT_TRUE(has(contents(answers), "[fonts]\nfonts = f1 f3\nbutton = OK\n")) << contents(answers);

  fs::remove_all(folder_ / "c/qrz");
  fs::remove(record());
  const std::string replay = environment() + " " + shellQuoted((kit() / "setup.exe").string()) + " --answers " +
                             shellQuoted(answers.string()) + " < /dev/null > /dev/null 2>&1";
  EXPECT_EQ(std::system(replay.c_str()), 0);
  ASSERT_TRUE(waitForFile(record()));
  EXPECT_EQ(installationOf(folder_, record()), typed);
  EXPECT_TRUE(has(typed, "arg c:\\qrz\\usr\\setup2.exe\narg c:\\qrz\narg /u\narg c:\\qrz\\usr\n")) << typed;
}

}  // namespace
}  // namespace qrz::testing
