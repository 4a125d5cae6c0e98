// Dialogs 100 and 200: what they propose, every refusal of an entry with
// its message and focus, what an accepted entry sets and creates, and the
// directory creation with its access-denied messages.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "dialog/win_calls.h"
#include "dialogs.h"
#include "directories.h"
#include "dialog/dialog_manager.h"
#include "support/dialog_kit.h"
#include "wizard.h"

namespace qrz::testing {
namespace {

std::string repeated(char c, std::size_t count) { return std::string(count, c); }

// The entry is appended as it was typed, so the trailing blank is part of the expected message.
constexpr const char* kFullPath = "Please specify a full path name for this directory: ";
constexpr const char* kInvalidDrive = "Invalid Drive!";
constexpr const char* kSourceDirectory = "Please do not install to source directory!";

std::string tooLong(const std::string& entry) { return "'" + entry + "' is too long !"; }

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a byte beyond ASCII gives where char is signed.
std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Base of the fixtures for both dialogs and for the helpers. A test queues its steps on host first
// and then calls runHome or runUser, because that call comes back only when the dialog has ended:
// 1 after an accepted entry, 0 after a confirmed cancel. What record and inspect caught is
// therefore checked after the run.
class DirectoryDialogTest : public DialogKit {
 protected:
  // The selection of an edit field as EM_GETSEL gives it: low, high.
  static std::pair<unsigned, unsigned> selectionOf(HWND dialog, int field) {
    // The message packs both ends into one value, the start in the low word and the end in the
    // high word. With "c:\qrz" fully selected that gives 0 and 6, the end being one past the last
    // character.
    const auto packed = static_cast<std::uintptr_t>(SendDlgItemMessage(dialog, field, EM_GETSEL, 0, 0));
    return {LOWORD(packed), HIWORD(packed)};
  }
};

// ---------------------------------------------------------------- dialog 100

using HomeDirectoryDialogTest = DirectoryDialogTest;

TEST_F(HomeDirectoryDialogTest, ProposesTheDefaultSelectedWithTheFocus) {
  openKit();
  chooseSetup();
  host.record(IDC_HOMEPROMPT).record(IDC_HOMEDIR);
  std::pair<unsigned, unsigned> selection;
  // The selection exists only while the dialog is open, so it is read from inside the run. The
  // variable is captured by reference and must outlive runHome.
  host.inspect([&](HWND dialog) { selection = selectionOf(dialog, IDC_HOMEDIR); });
  cancelConfirmed();
  EXPECT_EQ(runHome(), 0);
  EXPECT_EQ(host.dialogs().back().caption, "Quorix/NT 4.0 - Setup");
  EXPECT_EQ(session().helpContext, 100);
  EXPECT_EQ(recorded(IDC_HOMEPROMPT).text, "Please specify the home directory for Quorix/NT:");
  EXPECT_EQ(recorded(IDC_HOMEDIR).text, "c:\\qrz");
  EXPECT_TRUE(recorded(IDC_HOMEDIR).focused);
  EXPECT_EQ(selection, (std::pair<unsigned, unsigned>{0, 6}));
}

// What the field shows when the dialog opens: HOMEDIR of the registry in
// lower case, the default when there is none or it does not fit, the
// image directory for Copy, and the root form left by an earlier pass.
TEST_F(HomeDirectoryDialogTest, ShowsTheRegistryValueTheDefaultOrTheCopyDirectory) {
  // 3 characters of "c:\" and 61 letters make 64, the longest registry value that is still shown.
  // The row that adds one more "H" has 65 and falls back to the default.
  const std::string longest = "C:\\" + repeated('H', 61);
  const struct {
    const char* what;
    std::map<std::string, std::string> registry;
    std::vector<int> clicks;
    bool rootFromEarlierPass;
    std::string shown;
    std::string prompt;
  } cases[] = {
      {"no registry value", {}, {}, false, "c:\\qrz", "Please specify the home directory for Quorix/NT:"},
      {"HOMEDIR in capitals, with a blank", {{"HOMEDIR", "D:\\Quorix Home"}}, {}, false, "d:\\quorix home",
       "Please specify the home directory for Quorix/NT:"},
      {"HOMEDIR of 64", {{"HOMEDIR", longest}}, {}, false, "c:\\" + repeated('h', 61),
       "Please specify the home directory for Quorix/NT:"},
      {"HOMEDIR of 65 counts as missing", {{"HOMEDIR", longest + "H"}}, {}, false, "c:\\qrz",
       "Please specify the home directory for Quorix/NT:"},
      {"Copy", {{"HOMEDIR", "D:\\Quorix"}}, {IDC_COPY}, false, "c:\\qrzimage",
       "Please specify the directory to copy files to:"},
      {"a bare drive from the pass before", {{"HOMEDIR", "D:\\Quorix"}}, {}, true, "d:\\",
       "Please specify the home directory for Quorix/NT:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Host and session both start afresh for each row, so that neither a recorded field nor the
    // root form of one row reaches the next.
    host = ScriptedHost();
    resetSession();
    userRegistry(c.registry);
    openKit();
    // Sets by hand what accepting "d:\" would have left in the session. It has to come after
    // resetSession, which would otherwise undo it, and the expected "d:\" shows that the root form
    // wins over the HOMEDIR value in the same row.
    if (c.rootFromEarlierPass) {
      session().homeIsRoot = 1;
      session().homeRootText.assign("d:\\");
    }
    chooseSetup(c.clicks);
    host.record(IDC_HOMEDIR).record(IDC_HOMEPROMPT);
    cancelConfirmed();
    EXPECT_EQ(runHome(), 0);
    EXPECT_EQ(recorded(IDC_HOMEDIR).text, c.shown);
    EXPECT_EQ(recorded(IDC_HOMEPROMPT).text, c.prompt);
  }
}

// Each row: an entry that OK refuses, the message it gets and whether the
// focus goes back to the field; then a good entry is taken.
TEST_F(HomeDirectoryDialogTest, RefusesEveryEntryThatIsNoUsableDirectory) {
  // 3 + 38 = 41 characters, one more than the 40 that the test of accepted entries still gets
  // through.
  const std::string of41 = "c:\\" + repeated('a', 38);
  const std::string of70 = "c:\\" + repeated('b', 67);
  const struct {
    std::string typed;
    std::string message;  // empty: refused without a word
    bool focusBack;
  } cases[] = {
      {of41, tooLong(of41), true},
      {of70, tooLong(of70), true},
      {"qrz", std::string(kFullPath) + "qrz", true},
      {"c:", std::string(kFullPath) + "c:", true},
      {"c:qrz", std::string(kFullPath) + "c:qrz", true},
      {"\\\\server\\share", std::string(kFullPath) + "\\\\server\\share", true},
      {"1:\\qrz", std::string(kFullPath) + "1:\\qrz", true},
      {"c:\\a<b", std::string(kFullPath) + "c:\\a<b", true},
      {"c:\\a|b", std::string(kFullPath) + "c:\\a|b", true},
      {"c:\\what?", std::string(kFullPath) + "c:\\what?", true},
      {"c:\\a*", std::string(kFullPath) + "c:\\a*", true},
      {"c:\\a\"b", std::string(kFullPath) + "c:\\a\"b", true},
      {"c:\\a:b", std::string(kFullPath) + "c:\\a:b", true},
      {"c:\\qrz\\..\\kit", std::string(kFullPath) + "c:\\qrz\\..\\kit", true},
      {"c:\\.\\kit", std::string(kFullPath) + "c:\\.\\kit", true},
      {"c:\\ \\kit", std::string(kFullPath) + "c:\\ \\kit", true},
      {"c:\\qrz\\...", std::string(kFullPath) + "c:\\qrz\\...", true},
      {"c:\\\\kit", std::string(kFullPath) + "c:\\\\kit", true},
      {"a:\\qrz", kInvalidDrive, true},
      {"e:\\qrz", kInvalidDrive, true},
      {"r:\\qrz", kInvalidDrive, true},
      {"q:\\qrz", kInvalidDrive, true},
      {"C:\\Kit", kSourceDirectory, false},
      {"c:\\KIT\\\\", kSourceDirectory, false},
      {"c:\\file\\sub", "", true},
      {"c:\\file", "", true},
  };
  openKit();
  // Serves the last two rows: once the file stands where a parent is needed, once where the
  // directory itself would go. These entries pass the path checks and fail only at the creation.
  writeKitFile("C:\\file", "a file where a directory would go\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Only the host is renewed here; the session goes on from row to row. The directory "c:\good"
    // is made in the first row and merely found again in the later ones.
    host = ScriptedHost();
    chooseSetup();
    host.type(IDC_HOMEDIR, c.typed).click(IDOK);
    // A silent refusal opens no box, so an answer is queued only for the rows that expect a
    // message.
    if (!c.message.empty()) host.answer(IDOK);
    // The field is recorded between the refusal and the new entry, because the typing that follows
    // would hide where the refusal had left the focus.
    host.record(IDC_HOMEDIR).type(IDC_HOMEDIR, "c:\\good").click(IDOK);
    EXPECT_EQ(runHome(), 1);
    EXPECT_EQ(messageTexts(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    // A row with false makes no claim about the focus. For "c:\kit" the keyboard test below checks
    // what a person notices, that typing replaces the entry.
    if (c.focusBack) {
      EXPECT_TRUE(recorded(IDC_HOMEDIR).focused);
    }
    EXPECT_EQ(session().homeDir, "c:\\good");
  }
  // This is the proposed default and also the first part of refused entries such as
  // "c:\qrz\..\kit", so its absence shows that no part of a refused path is made.
  EXPECT_FALSE(exists("C:\\qrz")) << "a refused entry is never created";
  EXPECT_FALSE(isDirectory("C:\\file"));
  EXPECT_TRUE(isDirectory("C:\\good"));
}

// A person types an entry and presses Enter; after the refusal's box the
// field has the focus back with its whole text selected, so typing again
// replaces the entry instead of adding to it, whichever refusal it was.
TEST_F(HomeDirectoryDialogTest, AfterEveryRefusalTypingReplacesTheEntry) {
  // The first member carries a key code and the second a character: Enter uses only the code, the
  // typed letters below only the character.
  constexpr KeyEvent kEnter{VK_RETURN, 0, false, false};
  const struct {
    std::string typed;
    std::string message;
  } cases[] = {
      {"c:\\kit", kSourceDirectory},
      {"qrz", std::string(kFullPath) + "qrz"},
      {"c:\\" + repeated('q', 40), tooLong("c:\\" + repeated('q', 40))},
  };
  openKit();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    host = ScriptedHost();
    chooseSetup();
    // Sends single keys without naming a field, unlike host.type, so the text arrives wherever the
    // focus is and replaces only what is selected there. That is what makes this test depend on
    // the focus and the selection after a refusal.
    const auto typeKeys = [&](const std::string& text) {
      for (char ch : text) host.key(KeyEvent{0, ch, false, false});
    };
    typeKeys(c.typed);
    host.key(kEnter).answer(IDOK);
    typeKeys("c:\\good");
    // Recorded before Enter while the dialog is still open. Had the refused text not been
    // selected, the field would hold both entries, such as "c:\kitc:\good".
    host.record(IDC_HOMEDIR).key(kEnter);
    EXPECT_EQ(runHome(), 1);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(recorded(IDC_HOMEDIR).text, "c:\\good");
    EXPECT_EQ(session().homeDir, "c:\\good");
  }
}

// Each row: an entry that OK takes, the fields it sets and the directory
// that then exists.
TEST_F(HomeDirectoryDialogTest, TakesAFullPathAndMakesItWithItsParents) {
  // 3 + 37 = 40 characters, the longest home directory that is accepted.
  const std::string of40 = "c:\\" + repeated('d', 37);
  // The drive number counts from a = 1, so c gives 3 and d gives 4. A bare drive is kept as "c:"
  // without its backslash, with homeIsRoot set to 1, and the path of install.ini still comes out
  // as "c:\install.ini". The row with "c:\kit\sub" shows that only the source directory itself is
  // refused, not a directory below it.
  const struct {
    std::string typed;
    std::string homeDir;
    int homeIsRoot;
    std::string homeIniPath;
    int driveNumber;
    std::string created;  // a directory that exists afterwards
  } cases[] = {
      {of40, of40, 0, of40 + "\\install.ini", 3, of40},
      {"C:\\", "c:", 1, "c:\\install.ini", 3, "C:\\"},
      {"c:\\qrz\\\\\\", "c:\\qrz", 0, "c:\\qrz\\install.ini", 3, "C:\\qrz"},
      {"c:\\one\\two\\three", "c:\\one\\two\\three", 0, "c:\\one\\two\\three\\install.ini", 3, "C:\\one\\two\\three"},
      {"c:\\kit\\sub", "c:\\kit\\sub", 0, "c:\\kit\\sub\\install.ini", 3, "C:\\KIT\\sub"},
      {"D:\\QRZ HOME", "d:\\qrz home", 0, "d:\\qrz home\\install.ini", 4, "D:\\qrz home"},
      // Windows drops a name's trailing blanks and dots: one spelling for one folder.
      {"c:\\blank ", "c:\\blank", 0, "c:\\blank\\install.ini", 3, "C:\\blank"},
      {"c:\\dots. .\\sub..", "c:\\dots\\sub", 0, "c:\\dots\\sub\\install.ini", 3, "C:\\dots\\sub"},
  };
  openKit();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The session is not reset between the rows, so each accepted entry has to overwrite all the
    // fields. The row after "C:\" expects homeIsRoot to be back at 0.
    host = ScriptedHost();
    chooseSetup();
    host.type(IDC_HOMEDIR, c.typed).record(IDC_HOMEDIR).click(IDOK);
    ASSERT_EQ(runHome(), 1);
    const SetupSession& s = session();
    // The field turns the text into lower case before OK, but nothing is stripped yet: "c:\blank "
    // still shows its trailing blank here, while homeDir below has lost it.
    EXPECT_EQ(recorded(IDC_HOMEDIR).text, lowered(c.typed));
    EXPECT_EQ(s.homeDir, c.homeDir);
    EXPECT_EQ(s.homeIsRoot, c.homeIsRoot);
    // The root text is looked at only for a bare drive; the other rows make no claim about it.
    if (c.homeIsRoot == 1) {
      EXPECT_EQ(s.homeRootText, "c:\\");
    }
    EXPECT_EQ(s.homeIniPath, c.homeIniPath);
    EXPECT_EQ(s.homeDriveNumber, c.driveNumber);
    EXPECT_TRUE(isDirectory(c.created));
    EXPECT_TRUE(messageTexts().empty());
  }
  EXPECT_TRUE(isDirectory("C:\\one")) << "the missing parents are made first";
  EXPECT_FALSE(exists("C:\\blank ")) << "no look-alike folder";
  EXPECT_FALSE(exists("C:\\dots. .")) << "no look-alike folder";
}

// Runs the dialog twice in one session. The first pass stores a bare drive, and the second has to
// show "d:\" and not the default.
TEST_F(HomeDirectoryDialogTest, ABareDriveIsShownInItsRootFormOnTheNextPass) {
  openKit();
  chooseSetup();
  host.type(IDC_HOMEDIR, "d:\\").click(IDOK);
  ASSERT_EQ(runHome(), 1);
  chooseSetup();
  host.record(IDC_HOMEDIR);
  cancelConfirmed();
  EXPECT_EQ(runHome(), 0);
  EXPECT_EQ(recorded(IDC_HOMEDIR).text, "d:\\");
}

// An existing directory, even read-only, is taken as it is; a directory
// with a letter beyond ASCII is a valid path.
TEST_F(HomeDirectoryDialogTest, TakesExistingAndNonAsciiDirectories) {
  makeDirectory("C:\\ro");
  // Mode 0555 takes away the write permission, so the directory can be entered and read but
  // nothing can be made in it.
  ASSERT_EQ(::chmod(hostPath("C:\\ro").c_str(), 0555), 0);
  // The literal is split because a hex escape takes in every hex digit that follows: the "c" of
  // "cher" would otherwise become part of the escape.
  const std::string latin = "c:\\b\xFC" "cher";  // u with diaeresis, single byte
  for (const std::string& preset : {std::string("C:\\RO"), latin}) {
    SCOPED_TRACE(preset);
    host = ScriptedHost();
    resetSession();
    // The path comes from the registry and OK is clicked without typing, so the proposed value
    // itself goes through the same checks as a typed one.
    userRegistry({{"HOMEDIR", preset}});
    openKit();
    chooseSetup();
    host.click(IDOK);
    ASSERT_EQ(runHome(), 1);
    EXPECT_TRUE(messageTexts().empty());
  }
  // Still holds the result of the last preset. The byte beyond ASCII has come through the
  // lower-casing and the checks unchanged.
  EXPECT_EQ(session().homeDir, latin);
  EXPECT_TRUE(isDirectory(latin));
}

// A refusal by the version check or the creation comes after the fields
// are set, so they hold the refused entry; nothing is created before the
// version check has accepted.
TEST_F(HomeDirectoryDialogTest, ARefusalAfterTheChecksLeavesTheEntrysFields) {
  openKit();
  // Update asks for an existing installation, so both entries below pass the path checks and are
  // then refused by the version check.
  chooseSetup({IDC_UPDATE});
  host.type(IDC_HOMEDIR, "d:\\old").click(IDOK).answer(IDOK);
  // Copies are taken during the run because the second entry overwrites the same session fields
  // before runHome comes back.
  std::string homeDir, homeIniPath;
  // The start values differ from the expected 4 and 0, so an inspection that never ran would fail
  // the checks at the end.
  int driveNumber = 0, homeIsRoot = -1;
  host.inspect([&](HWND) {
    const SetupSession& s = session();
    homeDir = s.homeDir.c_str();
    homeIniPath = s.homeIniPath.c_str();
    driveNumber = s.homeDriveNumber;
    homeIsRoot = s.homeIsRoot;
  });
  host.type(IDC_HOMEDIR, "d:\\").click(IDOK).answer(IDOK);
  // Looks at the session after the second refusal and before the cancel. The fields now describe
  // "d:\", although this entry was refused as well.
  host.inspect([&](HWND) {
    EXPECT_EQ(session().homeIsRoot, 1);
    EXPECT_EQ(session().homeRootText, "d:\\");
    EXPECT_EQ(session().homeIniPath, "d:\\install.ini");
  });
  cancelConfirmed();
  EXPECT_EQ(runHome(), 0);
  EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Quorix/NT has not been installed in the specified directory!",
                                                      "Quorix/NT has not been installed in the specified directory!",
                                                      "Are you sure you want to exit Quorix/NT Setup now?"}));
  EXPECT_EQ(homeDir, "d:\\old");
  EXPECT_EQ(homeIniPath, "d:\\old\\install.ini");
  EXPECT_EQ(driveNumber, 4);
  EXPECT_EQ(homeIsRoot, 0);
  // The version check refused the entry before the creation was reached, although the fields
  // already named this directory.
  EXPECT_FALSE(exists("D:\\old"));
}

// User builds on an installed home directory and creates nothing; Copy
// skips the version check and creates its directory.
TEST_F(HomeDirectoryDialogTest, OnlyTypesWithAHomePartOrCopyCreateTheDirectory) {
  openKit(standardScript().remove("setup", "LABEL"));  // no version check could pass
  chooseSetup({IDC_COPY});
  host.click(IDOK);
  ASSERT_EQ(runHome(), 1);
  EXPECT_TRUE(isDirectory("C:\\qrzimage"));
  EXPECT_EQ(session().homeIniPath, "c:\\qrzimage\\install.ini");
  EXPECT_EQ(messageTexts(), std::vector<std::string>{"Please make sure that you copy to an empty directory."})
      << "Copy asks for no version";

  // The second half needs the complete script again, since User does go through the version check,
  // and a session without the Copy choice.
  host = ScriptedHost();
  resetSession();
  openKit();
  // This file lets "c:\installed" pass as a home directory, while "c:\elsewhere" has none and is
  // refused.
  writeKitFile("C:\\installed\\install.ini", "[version]\r\nQRZVERSION=4.0\r\n");
  chooseSetup({IDC_USER});
  host.type(IDC_HOMEDIR, "c:\\elsewhere").click(IDOK).answer(IDOK);
  host.type(IDC_HOMEDIR, "c:\\installed").click(IDOK);
  ASSERT_EQ(runHome(), 1);
  EXPECT_EQ(messageTexts(), std::vector<std::string>{"Quorix/NT has not been installed in the specified directory!"});
  EXPECT_FALSE(exists("C:\\elsewhere"));
}

TEST_F(HomeDirectoryDialogTest, TheFieldSelectsItsWholeTextWhenItGetsTheFocus) {
  openKit();
  chooseSetup();
  std::pair<unsigned, unsigned> selection;
  host.inspect([&](HWND dialog) {
    // Reduces the selection to a caret at position 2. The expected 0 and 6 can then come only from
    // the field getting the focus again.
    SendDlgItemMessage(dialog, IDC_HOMEDIR, EM_SETSEL, 2, 2);
    SetFocus(GetDlgItem(dialog, IDOK));
    SetFocus(GetDlgItem(dialog, IDC_HOMEDIR));
    selection = selectionOf(dialog, IDC_HOMEDIR);
  });
  // Cancel answered with No leaves the dialog open, so the OK that follows still ends it with 1.
  host.click(IDC_HELPBUTTON).click(IDCANCEL).answer(IDNO).click(IDOK);
  EXPECT_EQ(runHome(), 1);
  EXPECT_EQ(selection, (std::pair<unsigned, unsigned>{0, 6}));
  ASSERT_EQ(host.help().size(), 3u) << "600 closes, Help opens, OK closes";
  EXPECT_TRUE(host.help()[1].opened);
  EXPECT_EQ(host.help()[1].topic.context, 100);
}

// Root may create anywhere, so the creation runs as "nobody" in a child;
// the child reports the messages it saw through a pipe.
TEST_F(HomeDirectoryDialogTest, AccessDeniedIsReportedForTheRefusedDirectoryAndEachBelowIt) {
  openKit();
  makeDirectory("C:\\locked");
  // The user "nobody" needs search permission on every directory above the target. Without it the
  // refusal would come from one of these and not from "c:\locked".
  for (const std::string& open : {folder.path(), hostPath("C:\\"), hostPath("C:\\KIT")}) {
    ASSERT_EQ(::chmod(open.c_str(), 0755), 0);
  }
  ASSERT_EQ(::chmod(hostPath("C:\\locked").c_str(), 0555), 0);
  chooseSetup();
  // Two boxes are answered for one click on OK: "c:\locked\one" is denied first, and
  // "c:\locked\one\two" is still tried and reported on its own. The field is recorded after both.
  host.type(IDC_HOMEDIR, "c:\\locked\\one\\two").click(IDOK).answer(IDOK).answer(IDOK).record(IDC_HOMEDIR);
  cancelConfirmed();
  int channel[2];
  ASSERT_EQ(::pipe(channel), 0);
  // What the child changes in its own memory never reaches the parent, so messages and focus
  // travel as text. The return code tells the outcomes apart: 0 for the expected cancel, 1 for any
  // other dialog result, 3 for an incomplete write.
  const int code = platform::testing::runAsNobody([&] {
    const INT_PTR result = runHome();
    std::string report;
    for (const std::string& text : messageTexts()) report += text + "\n";
    report += recorded(IDC_HOMEDIR).focused ? "focus back\n" : "focus elsewhere\n";
    if (::write(channel[1], report.data(), report.size()) != static_cast<ssize_t>(report.size())) return 3;
    return result == 0 ? 0 : 1;
  });
  ::close(channel[1]);
  std::string report;
  char buffer[512];
  // A read gives 0 only when no write end is open any more, which is why the parent closes its own
  // before this loop; otherwise it would wait forever. The child has already returned its code by
  // now, and its short report is waiting in the pipe.
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
  ::close(channel[0]);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(report,
            "EACCES: c:\\locked\\one\n"
            "EACCES: c:\\locked\\one\\two\n"
            "Are you sure you want to exit Quorix/NT Setup now?\n"
            "focus back\n");
  EXPECT_FALSE(exists("C:\\locked\\one"));
  host = ScriptedHost();  // the parent's host ran nothing
}

// ---------------------------------------------------------------- dialog 200

class UserDirectoryDialogTest : public DirectoryDialogTest {
 protected:
  // Dialog 200 builds its proposal on the home directory, which dialog 100 would normally have
  // set. These tests start without that dialog, so the value is put in here.
  void SetUp() override {
    openKit();
    session().homeDir.assign("c:\\qrz");
  }
};

TEST_F(UserDirectoryDialogTest, ProposesTheHomeDirectoryWithG1OnlyWhileUserDirIsEmpty) {
  const struct {
    const char* what;
    std::map<std::string, std::string> registry;
    std::string homeDir;
    std::string earlierUserDir;
    std::string shown;
    std::string homeShown;
  } cases[] = {
      {"no registry value", {}, "c:\\qrz", "", "c:\\qrz\\usr", "c:\\qrz"},
      {"home on a bare drive", {}, "d:", "", "d:\\usr", "d:\\"},
      {"USERDIR", {{"USERDIR", "D:\\Users\\Me"}}, "c:\\qrz", "", "d:\\users\\me", "c:\\qrz"},
      {"USERDIR of 65 counts as missing", {{"USERDIR", "C:\\" + repeated('U', 62)}}, "c:\\qrz", "", "c:\\qrz\\usr",
       "c:\\qrz"},
      {"an earlier entry", {{"USERDIR", "D:\\Users\\Me"}}, "c:\\qrz", "c:\\mine", "c:\\mine", "c:\\qrz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host = ScriptedHost();
    userRegistry(c.registry);
    SetupSession& s = session();
    s.homeDir.assign(c.homeDir);
    // A home directory of two characters, such as "d:", is a bare drive, and this sets the flag
    // that goes with it.
    s.homeIsRoot = c.homeDir.size() == 2 ? 1 : 0;
    // Filled in for every row, also where the flag is 0. A home of "c:\qrz" must still be shown
    // without the trailing backslash of this text.
    s.homeRootText.assign(c.homeDir + "\\");
    // Assigned even when empty, because the session is shared by the rows and an entry left there
    // would be shown in place of the registry value.
    s.userDir.assign(c.earlierUserDir);
    host.record(IDC_USERDIR).record(IDC_HOMEDIR);
    std::pair<unsigned, unsigned> selection;
    host.inspect([&](HWND dialog) { selection = selectionOf(dialog, IDC_USERDIR); });
    cancelConfirmed();
    EXPECT_EQ(runUser(), 0);
    EXPECT_EQ(recorded(IDC_USERDIR).text, c.shown);
    EXPECT_TRUE(recorded(IDC_USERDIR).focused);
    EXPECT_EQ(selection.second, c.shown.size());
    EXPECT_EQ(recorded(IDC_HOMEDIR).text, c.homeShown);
    EXPECT_EQ(session().helpContext, 200);
  }
}

TEST_F(UserDirectoryDialogTest, RefusesLikeTheHomeDirectoryWithItsOwnLimit) {
  // 3 + 62 = 65 characters, one over the limit of this dialog. The next string has 64 and is
  // accepted, where the home directory stops at 40.
  const std::string of65 = "c:\\" + repeated('u', 62);
  const std::string of64 = "c:\\" + repeated('v', 61);
  const struct {
    std::string typed;
    std::string message;
  } cases[] = {
      {of65, tooLong(of65)},
      {of65 + repeated('w', 30), tooLong(of65 + repeated('w', 30))},
      {of65 + repeated('w', 300), tooLong(of65 + repeated('w', 300))},
      {"usr", std::string(kFullPath) + "usr"},
      {"a:\\usr", kInvalidDrive},
      {"c:\\kit", kSourceDirectory},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    host = ScriptedHost();
    // Drops the entry accepted in the previous row, so that the dialog opens with its proposal
    // each time.
    session().userDir.clear();
    host.type(IDC_USERDIR, c.typed).click(IDOK).answer(IDOK);
    host.type(IDC_USERDIR, of64).click(IDOK);
    EXPECT_EQ(runUser(), 1);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{c.message});
  }
  EXPECT_EQ(session().userDir, of64);
  EXPECT_TRUE(isDirectory(of64));
}

TEST_F(UserDirectoryDialogTest, TakesARootAndPreparesTheFontList) {
  // The font list is prepared from this file when OK is accepted. Its single font entry gives the
  // count of 1 checked below, and homeIniPath has to point here because dialog 100 did not run.
  writeKitFile("C:\\qrz\\install.ini", "[INSTALL]\r\nFONTSDOVECTOR=MB\r\n");
  session().homeIniPath.assign("c:\\qrz\\install.ini");
  // The typed text is "D:" with two backslashes. All trailing ones are stripped, and what remains
  // is a bare drive, kept as "d:" and shown as "d:\".
  host.type(IDC_USERDIR, "D:\\\\").click(IDOK);
  ASSERT_EQ(runUser(), 1);
  const SetupSession& s = session();
  EXPECT_EQ(s.userDir, "d:");
  EXPECT_EQ(s.userIsRoot, 1);
  EXPECT_EQ(s.userRootText, "d:\\");
  EXPECT_EQ(s.activeFontList, &s.installedFontList) << "the font list of the home installation is prepared";
  EXPECT_EQ(s.activeFontCount, 1);

  // The second run uses the same session, so the field has to come from the stored root text and
  // not from a fresh proposal.
  host = ScriptedHost();
  host.record(IDC_USERDIR);
  cancelConfirmed();
  EXPECT_EQ(runUser(), 0);
  EXPECT_EQ(recorded(IDC_USERDIR).text, "d:\\");
}

// A whole pass and Retry: the user directory keeps the earlier entry, the
// home directory is proposed afresh.
TEST_F(UserDirectoryDialogTest, RetryShowsTheEarlierUserEntryAndTheHomeDefaultAgain) {
  WizardDialogs dialogs = programDialogs();
  // The two dialogs replaced here end themselves as soon as they are initialised, so they use up
  // no step of the script queued below.
  dialogs.fontSelection = [](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) EndDialog(dialog, 1);
    return 0;
  };
  dialogs.confirmation = [](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) {
      session().wizardRestart = 1;  // Retry
      EndDialog(dialog, 1);
    }
    return 0;
  };
  // Only the address is handed over, so dialogs has to stay alive until runWizard is done.
  setWizardDialogs(&dialogs);
  host.click(IDOK);                                                  // 600
  host.type(IDC_HOMEDIR, "c:\\first").click(IDOK);                   // 100
  host.type(IDC_USERDIR, "c:\\mine").click(IDOK);                    // 200
  // The second pass accepts the proposed home directory without typing. Recording it before OK
  // catches the default, although the first pass had stored "c:\first".
  host.click(IDOK).record(IDC_HOMEDIR).click(IDOK);                  // 600, 100 of the second pass
  host.record(IDC_USERDIR).click(IDCANCEL).answer(IDYES);            // 200 of the second pass
  EXPECT_EQ(runWizard(nullptr), 0);
  EXPECT_EQ(recorded(IDC_HOMEDIR).text, "c:\\qrz");
  EXPECT_EQ(recorded(IDC_USERDIR).text, "c:\\mine");
}

// ------------------------------------------------------- directory helpers

using DirectoryHelpers = DirectoryDialogTest;

TEST_F(DirectoryHelpers, ParentDirectoryCutsTheLastComponent) {
  EXPECT_EQ(parentDirectory("c:\\qrz"), "c:");
  EXPECT_EQ(parentDirectory("c:\\qrz\\usr"), "c:\\qrz");
  EXPECT_EQ(parentDirectory("c:\\qrz\\usr\\"), "c:\\qrz");
}

TEST_F(DirectoryHelpers, ValidateFullPathRefusesControlCharactersAndStripsBackslashes) {
  openKit();
  // The refusal opens a message box from inside validateFullPath, so the answer must be queued
  // before the call.
  host.answer(IDOK);
  std::string withTab = "c:\\a\tb";
  EXPECT_FALSE(validateFullPath(withTab));
  EXPECT_EQ(messageTexts(), std::vector<std::string>{std::string(kFullPath) + withTab});
  // The argument is changed in place: "d:" followed by three backslashes comes back as "d:"
  // together with the result true.
  std::string root = "d:\\\\\\";
  EXPECT_TRUE(validateFullPath(root));
  EXPECT_EQ(root, "d:");
  EXPECT_TRUE(isFixedOrRemoteDrive("d:\\"));
  EXPECT_FALSE(isFixedOrRemoteDrive("a:\\"));
}

}  // namespace
}  // namespace qrz::testing
