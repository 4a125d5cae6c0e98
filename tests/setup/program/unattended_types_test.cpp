// Unattended runs of every setup type and kind, each to its files on disk,
// the second stage's arguments and its exit code; and the log of a Shared
// installation.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "log/install_log.h"
#include "platform/profile_functions.h"
#include "session/setup_session.h"
#include "support/kit_test.h"
#include "unattended/unattended_run.h"

namespace qrz::testing {
namespace {

// Runs setup from answer files for the types and kinds it offers and compares what is left on the
// drive. A table row gives the install.ini found beforehand, the answers, the keys expected
// afterwards and the second stage's arguments; the loop clears the drive, replays the answers and
// reads the keys back through the profile functions. A separate test opens the install log around
// one Shared run and checks that chosen steps appear in it in order.
class UnattendedTypes : public KitTest {
 protected:
  UnattendedTypes() { makeKit("C:\\KIT"); }
  // A failed ASSERT leaves the test body early, so the log is closed here as well and does not
  // stay open into the next test. On the usual path this is a second close, and for a test that
  // opened no log a close without an open.
  ~UnattendedTypes() override { closeInstallLog(); }
  int replay(const std::string& answers) {
    writeFile(folder.path() + "/answers.txt", answers);
    return runAnswered(folder.path() + "/answers.txt");
  }
  // A missing file, section or key gives "(none)", which lets a row state that a key must be
  // absent. The buffer holds values of up to 255 characters.
  std::string iniValue(const char* file, const char* section, const char* key) const {
    char value[256] = {};
    platform::GetPrivateProfileStringA(section, key, "(none)", value, sizeof value, file);
    return value;
  }
  std::string lastLine() const { return problemLines().empty() ? "(none)" : problemLines().back(); }
};

// An earlier installation in c:\qrz of version `version` with the font sets
// of `fonts`.
std::string installed(const std::string& version, const std::string& fonts) {
  // The value in fonts is an M followed by one letter for each set. In the rows below, f1, f2 and
  // f3 come out as A, B and C, so "MAB" is a home with the first two sets.
  return "[version]\r\nQRZVERSION=" + version + "\r\n[INSTALL]\r\nFONTSDOVECTOR=" + fonts + "\r\n";
}

// One value expected after a run. A value of "(none)" means that the key must not be there.
struct Key {
  const char* file;
  const char* section;
  const char* key;
  const char* value;
};

TEST_F(UnattendedTypes, EachTypeAndKindEndsWithItsFilesAndTheSecondStage) {
  // Some values in the rows follow rules. "fonts = F3 f1" gives MAC: names match in either case,
  // and the letters come in the kit's order, not the answer's. DOVECTOR is XY for Shared, UV for
  // User and XYUV for Personal, which does both parts. In MISCINFO the third and fourth characters
  // follow the kind and the type: 3HUS10 belongs to a Shared Update and 3HCU10 to a User Complete.
  const struct {
    const char* what;
    std::string before;  // c:\qrz\install.ini before the run, if any
    std::string answers;
    std::vector<Key> keys;
    // The program's own path comes first. Personal and User rows go on with the home, /u and the
    // user directory, while Shared and Copy rows end with the home.
    std::vector<std::string> arguments;
  } cases[] = {
      {"Personal Complete", "",
       "[setup type]\nbutton = OK\n[home directory]\ndirectory = c:\\qrz\nbutton = OK\n"
       "[user directory]\nbutton = OK\n[fonts]\nfonts = F3 f1\nbutton = OK\n[confirmation]\nbutton = Start\n",
       {{"C:\\qrz\\install.ini", "DIRECTORIES", "g2", "c:\\qrz\\bin\\"},
        {"C:\\qrz\\install.ini", "DIRECTORIES", "g3", "c:\\qrz\\fonts\\"},
        {"C:\\qrz\\install.ini", "INSTALL", "FONTSDOVECTOR", "MAC"},
        {"C:\\qrz\\install.ini", "INSTALL", "DOVECTOR", "XYUV"},
        {"C:\\qrz\\install.ini", "INSTALL", "MISCINFO", "(none)"},
        {"C:\\qrz\\install.ini", "setup", "NAME", "Quorix/NT"},
        {"C:\\qrz\\usr\\user.ini", "INSTALL", "USERFONTS", "MAC"},
        {"C:\\qrz\\usr\\user.ini", "INSTALL", "DOVECTOR", "XYUV"},
        {"C:\\qrz\\usr\\user.ini", "INSTALL", "MISCINFO", "3HCP10"},
        {"C:\\qrz\\usr\\user.ini", "INSTALL", "SRCDIR", "C:\\KIT"}},
       {"c:\\qrz\\usr\\setup2.exe", "c:\\qrz", "/u", "c:\\qrz\\usr"}},
      {"Personal Update keeps the installed font sets", installed("3.5", "MB"),
       "[setup type]\nkind = Update\nbutton = OK\n[home directory]\ndirectory = c:\\qrz\nbutton = OK\n"
       "[user directory]\nbutton = OK\n[fonts]\nbutton = OK\n[confirmation]\nbutton = Start\n",
       {{"C:\\qrz\\install.ini", "INSTALL", "FONTSDOVECTOR", "MB"},
        {"C:\\qrz\\install.ini", "setup", "NAME", "Quorix/NT"},
        {"C:\\qrz\\usr\\user.ini", "INSTALL", "USERFONTS", "MB"},
        {"C:\\qrz\\usr\\user.ini", "INSTALL", "MISCINFO", "3HUP10"}},
       {"c:\\qrz\\usr\\setup2.exe", "c:\\qrz", "/u", "c:\\qrz\\usr"}},
      {"Shared Complete", "",
       "[setup type]\ntype = Shared\nbutton = OK\n[home directory]\ndirectory = c:\\qrz\nbutton = OK\n"
       "[fonts]\nfonts = f2\nbutton = OK\n[confirmation]\nbutton = Start\n",
       {{"C:\\qrz\\install.ini", "INSTALL", "FONTSDOVECTOR", "MB"},
        {"C:\\qrz\\install.ini", "INSTALL", "DOVECTOR", "XY"},
        {"C:\\qrz\\install.ini", "INSTALL", "MISCINFO", "3HCS10"},
        {"C:\\qrz\\install.ini", "INSTALL", "SRCDIR", "C:\\KIT"},
        {"C:\\qrz\\userins\\install.ins", "setup", "USERINS", "1"}},
       {"c:\\qrz\\setup2.exe", "c:\\qrz"}},
      {"Shared Update of the same version keeps install.ini", installed("4.0", "MA"),
       "[setup type]\ntype = Shared\nkind = Update\nbutton = OK\n[home directory]\ndirectory = c:\\qrz\nbutton = OK\n"
       "[fonts]\nfonts =\nbutton = OK\n[confirmation]\nbutton = Start\n",
       {{"C:\\qrz\\install.ini", "INSTALL", "FONTSDOVECTOR", "M"},
        {"C:\\qrz\\install.ini", "INSTALL", "MISCINFO", "3HUS10"},
        {"C:\\qrz\\install.ini", "setup", "NAME", "(none)"}},
       {"c:\\qrz\\setup2.exe", "c:\\qrz"}},
      {"User Complete on a home with two font sets", installed("4.0", "MAB"),
       "[setup type]\ntype = User\nbutton = OK\n[home directory]\ndirectory = c:\\qrz\nbutton = OK\n"
       "[user directory]\ndirectory = c:\\me\nbutton = OK\n[fonts]\nfonts = f2\nbutton = OK\n"
       "[confirmation]\nbutton = Start\n",
       {{"C:\\me\\user.ini", "INSTALL", "USERFONTS", "MB"},
        {"C:\\me\\user.ini", "INSTALL", "DOVECTOR", "UV"},
        {"C:\\me\\user.ini", "INSTALL", "MISCINFO", "3HCU10"},
        {"C:\\qrz\\install.ini", "INSTALL", "DOVECTOR", "(none)"}},
       {"c:\\me\\setup2.exe", "c:\\qrz", "/u", "c:\\me"}},
      {"User Update on a home without font sets skips the font dialog", installed("4.0", "M"),
       "[setup type]\ntype = User\nkind = Update\nbutton = OK\n[home directory]\ndirectory = c:\\qrz\nbutton = OK\n"
       "[user directory]\ndirectory = c:\\me\nbutton = OK\n[confirmation]\nbutton = Start\n",
       {{"C:\\me\\user.ini", "INSTALL", "USERFONTS", "M"}, {"C:\\me\\user.ini", "INSTALL", "MISCINFO", "3HUU10"}},
       {"c:\\me\\setup2.exe", "c:\\qrz", "/u", "c:\\me"}},
      {"Copy", "",
       "[setup type]\ntype = Copy\nbutton = OK\n[message]\nanswer = OK\n"
       "[home directory]\ndirectory = c:\\image\nbutton = OK\n[message]\nanswer = Yes\n",
       {{"C:\\image\\install.ini", "INSTALL", "MISCINFO", "3HCC10"},
        {"C:\\image\\install.ini", "INSTALL", "SRCDIR", "C:\\KIT"},
        {"C:\\image\\install.ini", "INSTALL", "DOVECTOR", "(none)"}},
       {"c:\\image\\setup2.exe", "c:\\image"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    resetSession();
    // The rows share these directories. An install.ini left by one row would be taken for an
    // earlier installation by the next, so the directories go before the row's own install.ini is
    // written. The old second-stage record goes too, or the wait below could be met by the run
    // before.
    std::filesystem::remove_all(hostPath("C:\\qrz"));
    std::filesystem::remove_all(hostPath("C:\\me"));
    std::filesystem::remove_all(hostPath("C:\\image"));
    ::unlink(hostPath("C:\\second-stage.record").c_str());
    if (!c.before.empty()) writeKitFile("C:\\qrz\\install.ini", c.before);
    // ASSERT ends the whole table at the first run that does not finish, since the files of such a
    // run would only add misleading failures.
    ASSERT_EQ(replay(c.answers), kExitStarted) << lastLine();
    for (const Key& key : c.keys) {
      // iniValue returns a std::string, so this compares characters and not two pointers.
      EXPECT_EQ(iniValue(key.file, key.section, key.key), key.value)
          << key.file << " [" << key.section << "] " << key.key;
    }
    const std::optional<SecondStageRecord> record = waitForSecondStage();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->arguments, c.arguments);
  }
}

TEST_F(UnattendedTypes, TheLogOfASharedInstallationHoldsItsStepsInOrder) {
  // The log has to be open before the replay, because the first expected entry is the opening of
  // dialog 600.
  ASSERT_TRUE(openInstallLog(folder.path() + "/setup.log"));
  ASSERT_EQ(replay("[setup type]\ntype = Shared\nbutton = OK\n[home directory]\ndirectory = c:\\qrz\nbutton = OK\n"
                   "[fonts]\nfonts = f1\nbutton = OK\n[confirmation]\nbutton = Start\n"),
            kExitStarted)
      << lastLine();
  // Closed before it is read, so that the text examined is the finished log.
  closeInstallLog();
  const std::string log = *readFile(folder.path() + "/setup.log");
  // Each entry is a piece of a log line. The log doubles backslashes inside quotes and the C++
  // literal doubles them again, so four in a row here stand for one in the path. The list box of
  // dialog 500 is expected with nothing selected because it is logged before the answer chooses
  // f1.
  const std::vector<std::string> order = {
      "dialog template=600",
      "button template=600 id=1",
      "dialog template=100",
      "button template=100 id=1",
      "dialog template=500",
      "control template=500 id=505 class=listbox text=\"\" enabled=yes focus=yes items=[\"Standard fonts\",\"Print "
      "fonts\",\"Display fonts\"] selected=[]",
      "button template=500 id=1",
      "dialog template=400",
      "button template=400 id=1",
      "copy from=\"C:\\\\KIT\\\\install.ins\" to=\"c:\\\\qrz\\\\install.ini\" result=ok",
      "profile file=\"c:\\\\qrz\\\\install.ini\" section=\"DIRECTORIES\" key=\"g3\" value=\"c:\\\\qrz\\\\fonts\\\\\" "
      "result=ok",
      "directory path=\"c:\\\\qrz\\\\fonts\\\\f1\" result=ok",
      "profile file=\"c:\\\\qrz\\\\install.ini\" section=\"INSTALL\" key=\"DOVECTOR\" value=\"XY\" result=ok",
      "profile file=\"c:\\\\qrz\\\\install.ini\" section=\"INSTALL\" key=\"SRCDIR\" value=\"C:\\\\KIT\" result=ok",
      "copy from=\"C:\\\\KIT\\\\setup.hlp\" to=\"c:\\\\qrz\\\\userins\\\\setup.hlp\" result=ok",
      "profile file=\"c:\\\\qrz\\\\userins\\\\install.ins\" section=\"setup\" key=\"USERINS\" value=\"1\" result=ok",
      "second-stage command=\"c:\\\\qrz\\\\setup2.exe c:\\\\qrz\" started=yes",
  };
  // Each search starts behind the piece found before it, so other lines may lie between two steps
  // but their order must hold. For example, "dialog template=600" has 19 characters; found at 40,
  // it makes the next search start at 59.
  std::size_t at = 0;
  for (const std::string& part : order) {
    const std::size_t found = log.find(part, at);
    // This has to stop the test: adding a length to npos would wrap round to a small position and
    // let the later searches start near the beginning again.
    ASSERT_NE(found, std::string::npos) << "not after the step before: " << part << "\n" << log;
    at = found + part.size();
  }
  // The log only says that the second stage was started; its record shows that it really ran.
  ASSERT_TRUE(waitForSecondStage());
}

}  // namespace
}  // namespace qrz::testing
