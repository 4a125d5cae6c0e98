// Whole installations of each setup type through the wizard, and what the
// configuration writer leaves: install.ini and user.ini key by key, the
// directories it makes, its messages, and what the second stage is given;
// then the writer's failures, after which nothing is undone and the next
// Start writes every key again.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "log/install_log.h"
#include "support/installation_test.h"

namespace qrz::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kExitQuestion = "Are you sure you want to exit Quorix/NT Setup now?";

// The kit with [server] letters AB and [USER] letters BCB.
void serverAbUserBcb(ScriptText& kit) {
  kit.remove("server").remove("USER");
  kit.set("server", "s1", "10A").set("server", "s2", "10B");
  kit.set("USER", "u1", "1B").set("USER", "u2", "1C").set("USER", "u3", "1B");
}

// The install.ini of a home installation made earlier with these font sets.
ScriptText installedHome(const std::string& fontsVector) {
  ScriptText ini;
  ini.set("version", "QRZVERSION", "4.0");
  ini.set("DIRECTORIES", "g3", "c:\\qrz\\fonts\\").set("DIRECTORIES", "g2", "c:\\qrz\\bin\\");
  ini.set("INSTALL", "FONTSDOVECTOR", fontsVector).set("INSTALL", "DOVECTOR", "XYUV");
  return ini;
}

// The keys a home part adds to install.ini, in the order they are written.
ScriptText withHomeKeys(ScriptText ini, const std::string& fontsVector, const std::string& doVector) {
  ini.set("DIRECTORIES", "g3", "c:\\qrz\\fonts\\").set("DIRECTORIES", "g2", "c:\\qrz\\bin\\");
  ini.set("INSTALL", "FONTSDOVECTOR", fontsVector).set("INSTALL", "DOVECTOR", doVector);
  return ini;
}

ScriptText withSourceKeys(ScriptText ini, const std::string& miscInfo, const std::string& source) {
  ini.set("INSTALL", "MISCINFO", miscInfo).set("INSTALL", "SRCDIR", source);
  return ini;
}

ScriptText userIni(const std::string& userFonts, const std::string& doVector, const std::string& miscInfo,
                   const std::string& source = "C:\\KIT") {
  ScriptText ini;
  ini.set("INSTALL", "USERFONTS", userFonts).set("INSTALL", "DOVECTOR", doVector);
  return withSourceKeys(ini, miscInfo, source);
}

using IniOf = std::function<ScriptText(const ScriptText& kit)>;

struct InstallationCase {
  const char* name;
  std::function<void(ScriptText&)> kitChange;  // to the standard kit; may be empty
  std::string kitDir;
  std::vector<std::pair<std::string, std::string>> files;  // installed before the run
  bool administrator;
  std::vector<Choices> passes;
  std::function<void(ScriptedHost&)> actions;  // actions and answers of the whole run
  std::string installIniPath;
  IniOf installIni;  // empty: no install.ini there
  std::string userIniPath;
  IniOf userIniText;  // empty: no user.ini anywhere
  std::set<std::string> homeDirectories;
  std::vector<int> dialogs;
  std::vector<std::string> messages;
  std::vector<std::string> secondStage;  // its arguments; empty: not started
};

void PrintTo(const InstallationCase& c, std::ostream* out) { *out << c.name; }

const Choices kPersonal{SetupType::Personal, InstallKind::Complete, "c:\\qrz", "c:\\qrz\\usr"};
const std::vector<int> kEveryDialog{IDD_SETUPTYPE, IDD_HOMEDIR, IDD_USERDIR, IDD_FONTS, IDD_CONFIRM};
const std::vector<std::string> kPersonalStage{"c:\\qrz\\usr\\setup2.exe", "c:\\qrz", "/u", "c:\\qrz\\usr"};

// 600, 100 and (with a user part) 200 accepted, the fonts chosen, Start.
std::function<void(ScriptedHost&)> acceptWithFonts(std::vector<int> fonts, bool userPart = true) {
  return [fonts, userPart](ScriptedHost& host) {
    host.click(IDOK).click(IDOK);
    if (userPart) host.click(IDOK);
    host.select(IDC_FONTLIST, fonts).click(IDOK).click(IDOK);
  };
}

const InstallationCase kInstallations[] = {
    {"SharedCompleteWithTwoFontSets", {}, "C:\\KIT", {}, false,
     {{SetupType::Shared, InstallKind::Complete, "c:\\qrz", ""}}, acceptWithFonts({0, 2}, false),
     "C:\\qrz\\install.ini",
     [](const ScriptText& kit) { return withSourceKeys(withHomeKeys(kit, "MAC", "XY"), "3HCS10", "C:\\KIT"); },
     "", {}, {"bin", "fonts", "fonts/f1", "fonts/f3", "fonts/misc", "userins"},
     {IDD_SETUPTYPE, IDD_HOMEDIR, IDD_FONTS, IDD_CONFIRM}, {}, {"c:\\qrz\\setup2.exe", "c:\\qrz"}},

    {"PersonalComplete", {}, "C:\\KIT", {}, false, {kPersonal}, acceptWithFonts({1}), "C:\\qrz\\install.ini",
     [](const ScriptText& kit) { return withHomeKeys(kit, "MB", "XYUV"); }, "C:\\qrz\\usr\\user.ini",
     [](const ScriptText&) { return userIni("MB", "XYUV", "3HCP10"); },
     {"bin", "fonts", "fonts/f2", "fonts/misc", "usr"}, kEveryDialog, {}, kPersonalStage},

    // The list of a User setup is in the home installation's order: f2, f1.
    {"UserMergesUserLettersWithoutRepeats", serverAbUserBcb, "C:\\KIT",
     {{"C:\\qrz\\install.ini", installedHome("MBA").text()}}, false,
     {{SetupType::User, InstallKind::Complete, "c:\\qrz", "c:\\users\\me"}}, acceptWithFonts({1}),
     "C:\\qrz\\install.ini", [](const ScriptText&) { return installedHome("MBA"); }, "C:\\users\\me\\user.ini",
     [](const ScriptText&) { return userIni("MA", "BC", "3HCU10"); }, {}, kEveryDialog, {},
     {"c:\\users\\me\\setup2.exe", "c:\\qrz", "/u", "c:\\users\\me"}},

    {"PersonalMergesAfterTheServerLettersWithNoFontSet", serverAbUserBcb, "C:\\KIT", {}, false, {kPersonal},
     acceptWithFonts({}), "C:\\qrz\\install.ini", [](const ScriptText& kit) { return withHomeKeys(kit, "M", "ABC"); },
     "C:\\qrz\\usr\\user.ini", [](const ScriptText&) { return userIni("M", "ABC", "3HCP10"); },
     {"bin", "fonts", "fonts/misc", "usr"}, kEveryDialog, {}, kPersonalStage},

    {"CopyWritesOnlyMiscInfoAndSource", {}, "C:\\KIT", {}, false,
     {{SetupType::Copy, InstallKind::Complete, "c:\\qrzimage", ""}},
     [](ScriptedHost& host) { host.click(IDOK).click(IDOK).answer(IDYES); }, "C:\\qrzimage\\install.ini",
     [](const ScriptText& kit) { return withSourceKeys(kit, "3HCC10", "C:\\KIT"); }, "", {}, {},
     {IDD_SETUPTYPE, IDD_HOMEDIR},
     {"An image of the setup disks will be copied to the directory:\r\n\r\nc:\\qrzimage\r\n\r\nIs this correct?"},
     {"c:\\qrzimage\\setup2.exe", "c:\\qrzimage"}},

    // A home installation without font sets: no font dialog, USERFONTS is
    // the misc letter alone.
    {"UserDirectoryOnABareDrive", {}, "C:\\KIT", {{"C:\\qrz\\install.ini", installedHome("M").text()}}, false,
     {{SetupType::User, InstallKind::Complete, "c:\\qrz", "d:"}},
     [](ScriptedHost& host) { host.click(IDOK).click(IDOK).click(IDOK).click(IDOK); }, "C:\\qrz\\install.ini",
     [](const ScriptText&) { return installedHome("M"); }, "D:\\user.ini",
     [](const ScriptText&) { return userIni("M", "UV", "3HCU10"); }, {},
     {IDD_SETUPTYPE, IDD_HOMEDIR, IDD_USERDIR, IDD_CONFIRM}, {}, {"d:\\setup2.exe", "c:\\qrz", "/u", "d:"}},

    {"SharedForAllUsersGivesOneInTheSixthPlace", {}, "C:\\KIT", {}, true, {kPersonal},
     [](ScriptedHost& host) {
       acceptWithFonts({})(host);
       host.answer(IDYES);  // the shared-installation question
     },
     "C:\\qrz\\install.ini", [](const ScriptText& kit) { return withHomeKeys(kit, "M", "XYUV"); },
     "C:\\qrz\\usr\\user.ini", [](const ScriptText&) { return userIni("M", "XYUV", "3HCP11"); },
     {"bin", "fonts", "fonts/misc", "usr"}, kEveryDialog,
     {"Would you like to perform an installation that can be shared by all users who have not yet performed a "
      "Personal/User installation on this machine?"},
     kPersonalStage},

    {"OneDiskFromAFloppy", [](ScriptText& kit) { kit.set("setup", "NDISKS", "1"); }, "A:\\", {}, false, {kPersonal},
     acceptWithFonts({0}), "C:\\qrz\\install.ini",
     [](const ScriptText& kit) { return withHomeKeys(kit, "MA", "XYUV"); },
     "C:\\qrz\\usr\\user.ini", [](const ScriptText&) { return userIni("MA", "XYUV", "1FCP10", "A:\\"); },
     {"bin", "fonts", "fonts/f1", "fonts/misc", "usr"}, kEveryDialog, {}, kPersonalStage},

    // An Update keeps the installed install.ini and replaces its keys in
    // place; the earlier font set comes up selected and stays so.
    {"PersonalUpdateFromTheNetwork", {}, "D:\\KIT\\DISK1", {{"C:\\qrz\\install.ini", installedHome("MC").text()}},
     false, {{SetupType::Personal, InstallKind::Update, "c:\\qrz", "c:\\qrz\\usr"}},
     [](ScriptedHost& host) { host.click(IDOK).click(IDOK).click(IDOK).click(IDOK).click(IDOK); },
     "C:\\qrz\\install.ini", [](const ScriptText&) { return withHomeKeys(installedHome("MC"), "MC", "XYUV"); },
     "C:\\qrz\\usr\\user.ini", [](const ScriptText&) { return userIni("MC", "XYUV", "3RUP10", "D:\\KIT\\DISK1"); },
     {"bin", "fonts", "fonts/f3", "fonts/misc", "usr"}, kEveryDialog, {}, kPersonalStage},

    // Without g3 the writer stops before its first key; install.ini is the
    // copy of install.ins that Start made, and the dialog stays open.
    {"G3MissingWritesNoKey", [](ScriptText& kit) { kit.remove("DIRECTORIES", "g3"); }, "C:\\KIT", {}, false,
     {kPersonal},
     [](ScriptedHost& host) {
       acceptWithFonts({0})(host);
       host.click(IDCANCEL).answer(IDYES);
     },
     "C:\\qrz\\install.ini", [](const ScriptText& kit) { return kit; }, "", {}, {"usr"}, kEveryDialog,
     {kExitQuestion}, {}},
};

class Installation : public InstallationTest, public ::testing::WithParamInterface<InstallationCase> {
 protected:
  // Every user.ini on the test's drives, as host paths.
  std::set<std::string> userIniFiles() const {
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
      if (entry.path().filename() == "user.ini") found.insert(entry.path().string());
    }
    return found;
  }
  std::vector<int> dialogsShown() const {
    std::vector<int> shown;
    for (const OpenedDialog& d : host.dialogs()) shown.push_back(d.templateId);
    return shown;
  }
};

TEST_P(Installation, EndsWithItsKeysDirectoriesAndSecondStage) {
  const InstallationCase& c = GetParam();
  ScriptText kit = standardScript();
  if (c.kitChange) c.kitChange(kit);
  makeKit(c.kitDir, kit);
  for (const auto& [path, text] : c.files) writeKitFile(path, text);
  setAdministrator(c.administrator);
  useStandIns(c.passes);
  c.actions(host);

  runProgram();

  EXPECT_EQ(profileOf(c.installIniPath), c.installIni ? profileLines(c.installIni(kit).text()) : "(none)");
  if (c.userIniText) {
    EXPECT_EQ(profileOf(c.userIniPath), profileLines(c.userIniText(kit).text()));
    EXPECT_EQ(userIniFiles(), std::set<std::string>{hostPath(c.userIniPath)});
  } else {
    EXPECT_EQ(userIniFiles(), std::set<std::string>{});
  }
  EXPECT_EQ(directoriesBelow(hostPath(c.passes.front().homeDir)), c.homeDirectories);
  EXPECT_EQ(dialogsShown(), c.dialogs);
  EXPECT_EQ(messageTexts(), c.messages);
  if (c.secondStage.empty()) {
    EXPECT_FALSE(outcome.secondStageStarted);
    EXPECT_FALSE(secondStageStarted());
  } else {
    ASSERT_TRUE(outcome.secondStageStarted);
    const std::optional<SecondStageRecord> record = waitForSecondStage();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->arguments, c.secondStage);
  }
}

INSTANTIATE_TEST_SUITE_P(EachSetup, Installation, ::testing::ValuesIn(kInstallations),
                         [](const ::testing::TestParamInfo<InstallationCase>& info) { return info.param.name; });

// The standard kit and a Personal Complete pass, for the writer's
// failures and its log.
class Writer : public InstallationTest {
 protected:
  Writer() {
    makeKit("C:\\KIT");
    useStandIns({kPersonal});
  }
  void makeReadOnly(const std::string& drivePath) const { ::chmod(hostPath(drivePath).c_str(), 0444); }
};

// A user.ini that cannot be written: install.ini keeps the keys already
// written, the dialog stays, and the next Start writes every key again.
TEST_F(Writer, AfterAFailedUserIniTheNextStartWritesEveryKeyAgain) {
  makeDirectory("C:\\qrz\\usr\\user.ini");  // a folder where the file goes
  acceptStandIns();
  host.select(IDC_FONTLIST, {0}).click(IDOK).click(IDOK).answer(IDOK);
  std::string afterFailure;
  host.inspect([&](HWND) {
    afterFailure = profileOf("C:\\qrz\\install.ini");
    fs::remove(hostPath("C:\\qrz\\usr\\user.ini"));
  });
  host.click(IDOK);

  runProgram();

  const std::string installIni = profileLines(withHomeKeys(standardScript(), "MA", "XYUV").text());
  EXPECT_EQ(afterFailure, installIni) << "nothing is undone";
  EXPECT_EQ(messageTexts(), std::vector<std::string>{"Error in writing to user.ini."});
  EXPECT_EQ(host.messages()[0].ownerTemplateId, IDD_CONFIRM);
  EXPECT_EQ(host.messages()[0].type, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  EXPECT_EQ(profileOf("C:\\qrz\\install.ini"), installIni);
  EXPECT_EQ(profileOf("C:\\qrz\\usr\\user.ini"), profileLines(userIni("MA", "XYUV", "3HCP10").text()));
  EXPECT_TRUE(outcome.secondStageStarted);
  waitForSecondStage();
}

// An Update keeps the installed install.ini; when it is read-only (for
// root too: the layer honours the missing write bits) the first key fails
// and nothing after it is made or written.
TEST_F(Writer, AReadOnlyInstallIniStopsAtTheFirstKey) {
  writeKitFile("C:\\qrz\\install.ini", installedHome("MA").text());
  makeReadOnly("C:\\qrz\\install.ini");
  useStandIns({{SetupType::Personal, InstallKind::Update, "c:\\qrz", "c:\\qrz\\usr"}});
  acceptStandIns();
  host.click(IDOK).click(IDOK).answer(IDOK).click(IDCANCEL).answer(IDYES);

  runProgram();

  EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Error in writing to install.ini.", kExitQuestion}));
  EXPECT_EQ(profileOf("C:\\qrz\\install.ini"), profileLines(installedHome("MA").text()));
  EXPECT_EQ(directoriesBelow(hostPath("C:\\qrz")), std::set<std::string>{"usr"});
  EXPECT_FALSE(exists("C:\\qrz\\usr\\user.ini"));
  EXPECT_FALSE(outcome.secondStageStarted);
}

// A file where the font directory goes: the creation fails without a
// message, g3 and g2 stay written and FONTSDOVECTOR is not.
TEST_F(Writer, AFontDirectoryThatCannotBeMadeLeavesFontsDoVectorUnwritten) {
  writeKitFile("C:\\qrz\\fonts", "a file in the way\n");
  acceptStandIns();
  host.click(IDOK).click(IDOK).click(IDCANCEL).answer(IDYES);

  runProgram();

  ScriptText expected = standardScript();
  expected.set("DIRECTORIES", "g3", "c:\\qrz\\fonts\\").set("DIRECTORIES", "g2", "c:\\qrz\\bin\\");
  EXPECT_EQ(profileOf("C:\\qrz\\install.ini"), profileLines(expected.text()));
  EXPECT_EQ(messageTexts(), std::vector<std::string>{kExitQuestion});
  EXPECT_EQ(directoriesBelow(hostPath("C:\\qrz")), (std::set<std::string>{"bin", "usr"}));
  EXPECT_FALSE(outcome.secondStageStarted);
}

// A Retry pass of a User setup whose home holds no font sets skips the
// font dialog: the selection of the Personal pass before is not kept.
TEST_F(Writer, APassWithoutTheFontDialogStartsFromAnEmptySelection) {
  writeKitFile("C:\\qrz\\install.ini", installedHome("M").text());
  useStandIns({kPersonal, {SetupType::User, InstallKind::Complete, "c:\\qrz", "c:\\users\\me"}});
  acceptStandIns();
  host.select(IDC_FONTLIST, {0, 2}).click(IDOK).click(IDC_RETRY);
  acceptStandIns();
  host.record(IDC_FONTCOMBO).click(IDOK);

  runProgram();

  ASSERT_EQ(host.states().size(), 1u);
  EXPECT_TRUE(host.states()[0].items.empty());
  EXPECT_EQ(profileOf("C:\\users\\me\\user.ini"), profileLines(userIni("M", "UV", "3HCU10").text()));
  EXPECT_EQ(profileOf("C:\\qrz\\install.ini"), profileLines(installedHome("M").text())) << "Retry wrote nothing";
  EXPECT_TRUE(outcome.secondStageStarted);
  waitForSecondStage();
}

// Each key goes into the installation log as it is written, with its
// file, section, value and result.
TEST_F(Writer, TheLogHoldsEveryKeyInTheOrderItIsWritten) {
  const std::string log = folder.path() + "/install.log";
  ASSERT_TRUE(openInstallLog(log));
  acceptStandIns();
  host.select(IDC_FONTLIST, {2}).click(IDOK).click(IDOK);
  runProgram();
  closeInstallLog();
  waitForSecondStage();

  std::vector<std::string> written;
  std::istringstream lines(readFile(log).value_or(""));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t at = line.find(" profile ");
    if (at != std::string::npos) written.push_back(line.substr(at + 9));
  }
  const std::vector<std::string> expected{
      R"(file="c:\\qrz\\install.ini" section="DIRECTORIES" key="g3" value="c:\\qrz\\fonts\\" result=ok)",
      R"(file="c:\\qrz\\install.ini" section="DIRECTORIES" key="g2" value="c:\\qrz\\bin\\" result=ok)",
      R"(file="c:\\qrz\\install.ini" section="INSTALL" key="FONTSDOVECTOR" value="MC" result=ok)",
      R"(file="c:\\qrz\\install.ini" section="INSTALL" key="DOVECTOR" value="XYUV" result=ok)",
      R"(file="c:\\qrz\\usr\\user.ini" section="INSTALL" key="USERFONTS" value="MC" result=ok)",
      R"(file="c:\\qrz\\usr\\user.ini" section="INSTALL" key="DOVECTOR" value="XYUV" result=ok)",
      R"(file="c:\\qrz\\usr\\user.ini" section="INSTALL" key="MISCINFO" value="3HCP10" result=ok)",
      R"(file="c:\\qrz\\usr\\user.ini" section="INSTALL" key="SRCDIR" value="C:\\KIT" result=ok)",
  };
  EXPECT_EQ(written, expected);
}

}  // namespace
}  // namespace qrz::testing
