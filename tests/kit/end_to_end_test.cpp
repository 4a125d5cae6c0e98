// The assembled demo kit end to end: the built setup started from the kit
// on temporary drives with each answer file, its second stage waited for;
// then the installed files (bytes and dates of their sources, nothing
// else) and the keys of install.ini and user.ini.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/kit_drives.h"
#include "support/run_program.h"

namespace qrz::kittest {
namespace {

namespace fs = std::filesystem;

// Runs the built setup as a program of its own and judges it by what it leaves on the drives. Each
// WholeKit test places the kit, starts setup through install, asserts the exit code and only then
// looks at parts, font sets and ini keys. The drives belong to the fixture, which gtest builds
// anew for each test, so nothing carries over between tests. Inside one test the state does carry
// over: the second run of the Shared and Copy tests starts from files that the first one wrote.
// The last two tests leave those drives alone and run qrzkit and the demo script instead.
class WholeKit : public ::testing::Test {
 protected:
  void SetUp() override {
  }

  ProgramRun install(const std::string& setupDrivePath, const std::string& answers) const {
    return drives.run(setupDrivePath, {"--answers", answerFile(answers)});
  }
  void expectKeys(const std::string& file, const std::vector<std::pair<std::string, std::string>>& keys) const {
    for (const auto& [name, value] : keys) {
      // The name is split at its first slash: "INSTALL/SRCDIR" is key SRCDIR of section INSTALL. A
      // name without a slash would serve as both section and key, because npos + 1 wraps round to
      // 0.
      const std::string section = name.substr(0, name.find('/'));
      const std::string key = name.substr(name.find('/') + 1);
      EXPECT_EQ(profileValue(section, key, file), value) << "[" << section << "] " << key << " in " << file;
    }
  }
  // What personal.ans installs, from a kit whose SRCDIR and MISCINFO are given.
  void expectPersonalInstallation(const std::string& sourceDir, const std::string& miscInfo) const {
    drives.expectParts("C:\\quorix", "ABCD", {"install.ini"});
    // setup2.exe is expected in the user folder here, but in the home folder after a Shared setup.
    drives.expectParts("C:\\quorix\\user", "UV", {"user.ini", "setup2.exe"});
    drives.expectFontSets("C:\\quorix\\fonts", "MRT");
    EXPECT_TRUE(fs::is_directory(drives.host("C:\\quorix\\bin")));
    // A Personal setup leaves MISCINFO and SRCDIR empty in install.ini and carries them in
    // user.ini; after a Shared one install.ini holds them. DOVECTOR lists the letters of both
    // folders in both files.
    expectKeys("C:\\quorix\\install.ini", {{"DIRECTORIES/g3", "c:\\quorix\\fonts\\"},
                                           {"DIRECTORIES/g2", "c:\\quorix\\bin\\"},
                                           {"INSTALL/FONTSDOVECTOR", "MRT"},
                                           {"INSTALL/DOVECTOR", "ABCDUV"},
                                           {"INSTALL/MISCINFO", ""},
                                           {"INSTALL/SRCDIR", ""},
                                           {"setup/NAME", "Quorix/NT"}});
    expectKeys("C:\\quorix\\user\\user.ini", {{"INSTALL/USERFONTS", "MRT"},
                                              {"INSTALL/DOVECTOR", "ABCDUV"},
                                              {"INSTALL/MISCINFO", miscInfo},
                                              {"INSTALL/SRCDIR", sourceDir}});
  }

  KitDrives drives;
};

TEST_F(WholeKit, PersonalFromAFloppy) {
  drives.placeKit("A:\\");
  const ProgramRun run = install("A:\\setup.exe", "personal.ans");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(contains(run.output, "Setup of Quorix/NT 4.0 is complete.")) << run.output;
  // The MISCINFO value starts with the disk count, the source kind, the installation kind and the
  // setup type: 2, F, C, P. The second character follows the drive: F from A:, R from D:, H from
  // K: and C:.
  expectPersonalInstallation("A:\\", "2FCP10");
}

TEST_F(WholeKit, SharedThenUserFromUserins) {
  drives.placeKit("D:\\kit");
  const ProgramRun shared = install("D:\\kit\\setup.exe", "shared.ans");
  ASSERT_EQ(shared.exitCode, 0) << shared.output;
  drives.expectParts("C:\\quorix", "ABCD", {"install.ini", "setup2.exe"});
  drives.expectFontSets("C:\\quorix\\fonts", "MRST");
  expectKeys("C:\\quorix\\install.ini", {{"DIRECTORIES/g3", "c:\\quorix\\fonts\\"},
                                         {"DIRECTORIES/g2", "c:\\quorix\\bin\\"},
                                         {"INSTALL/FONTSDOVECTOR", "MRST"},
                                         {"INSTALL/DOVECTOR", "ABCD"},
                                         {"INSTALL/MISCINFO", "2RCS10"},
                                         {"INSTALL/SRCDIR", "D:\\kit"}});
  // Compared as whole sets, so a file too many in userins fails as well as a missing one.
  EXPECT_EQ(drives.filesIn("C:\\quorix\\userins"),
            (std::set<std::string>{"setup2.exe", "setup.exe", "install.ins", "setup.hlp", "disk1.qrz", "disk2.qrz",
                                   "upqrz.exe", "KIT.SUM"}));
  expectKeys("C:\\quorix\\userins\\install.ins", {{"setup/USERINS", "1"}});

  // Needs the Shared run above: this setup.exe and the kit beside it are the ones that run put
  // into userins, and SRCDIR must then name userins, not D:\kit.
  const ProgramRun user = install("C:\\quorix\\userins\\setup.exe", "user.ans");
  ASSERT_EQ(user.exitCode, 0) << user.output;
  EXPECT_TRUE(contains(user.output, "The kit's disks match its KIT.SUM.")) << "a User setup from userins verifies too";
  drives.expectParts("C:\\users\\ann", "UV", {"user.ini", "setup2.exe"});
  // The home folder is checked a second time, since a User setup may add nothing to it and take
  // nothing away.
  drives.expectParts("C:\\quorix", "ABCD", {"install.ini", "setup2.exe"});
  expectKeys("C:\\users\\ann\\user.ini", {{"INSTALL/USERFONTS", "MRT"},
                                          {"INSTALL/DOVECTOR", "UV"},
                                          {"INSTALL/MISCINFO", "2HCU10"},
                                          {"INSTALL/SRCDIR", "C:\\quorix\\userins"}});
}

TEST_F(WholeKit, CopyThenPersonalFromTheCopy) {
  drives.placeKit("K:\\");
  const ProgramRun copy = install("K:\\setup.exe", "copy.ans");
  ASSERT_EQ(copy.exitCode, 0) << copy.output;
  // The expected names come from the kit folder itself, so the test follows a kit whose files
  // change. Only install.ini is added by hand, as setup writes it into the copy.
  std::set<std::string> kit{"install.ini"};
  for (const fs::directory_entry& entry : fs::directory_iterator(KIT_DIR)) {
    const std::string name = entry.path().filename().string();
    kit.insert(name);
    // A plain comparison inside EXPECT_TRUE keeps a mismatch from printing the bytes of both
    // files; the name is enough.
    EXPECT_TRUE(platform::testing::readFile(drives.host("C:\\kitcopy\\" + name)) ==
        platform::testing::readFile(entry.path().string()))
        << name;
  }
  EXPECT_EQ(drives.filesIn("C:\\kitcopy"), kit);
  // A Copy installs no part, hence the empty DOVECTOR. In 2HCC10 the first C is the installation
  // kind, the second the setup type.
  expectKeys("C:\\kitcopy\\install.ini",
             {{"INSTALL/MISCINFO", "2HCC10"}, {"INSTALL/SRCDIR", "K:\\"}, {"INSTALL/DOVECTOR", ""}});

  // The copy must serve as a full kit: the same checks as from the floppy, with SRCDIR now the
  // copy's folder.
  const ProgramRun personal = install("C:\\kitcopy\\setup.exe", "personal.ans");
  ASSERT_EQ(personal.exitCode, 0) << personal.output;
  expectPersonalInstallation("C:\\kitcopy", "2HCP10");
}

// The demo kit as qrzkit made it: sound, on two disks, roman on both.
TEST(DemoKit, IsSoundAndListsItsParts) {
  test::ProgramOptions options;
  options.joinErrors = true;
  const test::ProgramResult check = test::runProgram(QRZKIT, {"check", KIT_DIR}, options);
  EXPECT_EQ(check.exitCode, 0) << check.output;
  // No output is part of being sound: a remark printed with exit code 0 fails too.
  EXPECT_EQ(check.output, "");
  const test::ProgramResult list = test::runProgram(QRZKIT, {"list", KIT_DIR}, options);
  ASSERT_EQ(list.exitCode, 0) << list.output;
  // Each row is matched with its column spacing and line end, so a change of layout or of part
  // sizes must be made here too. The last column gives the disks: roman is on 1 and 2.
  for (const char* row : {"program          A      home          12 Kb      10 Kb      2  1\n",
                          "roman            R      font set      14 Kb      14 Kb      2  1,2\n",
                          "mono             T      font set       9 Kb       9 Kb      2  2\n"}) {
    EXPECT_TRUE(contains(list.output, row)) << row << " in\n" << list.output;
  }
}

// The demo target's script, on drives of its own.
TEST_F(WholeKit, DemoScriptInstallsAndShowsTheResult) {
  // The script makes its drives below this folder; those of the fixture stay unused. The answer
  // file as last argument spares it the dialogs, which the interactive test goes through by
  // leaving that argument out.
  TempFolder folder;
  test::ProgramOptions options;
  options.joinErrors = true;
  const test::ProgramResult run = test::runProgram(
      "/bin/sh", {DEMO_SCRIPT, KIT_DIR, folder.path() + "/demo", RUN_AND_WAIT, answerFile("personal.ans")},
      options);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const char* line : {"Setup of Quorix/NT 4.0 is complete.", "quorix/fonts/roman/ROMAN10.FNT",
                           "C:\\quorix\\user\\user.ini:", "  MISCINFO=2HCP10", "second-stage command=", "end code=0"}) {
    EXPECT_TRUE(contains(run.output, line)) << line << " in\n" << run.output;
  }
}

}  // namespace
}  // namespace qrz::kittest
