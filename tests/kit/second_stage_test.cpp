// The built second stage on its own, on kits of temporary drives: install.ini
// and user.ini made by hand with the keys setup writes, then setup2.exe run
// as setup starts it. What it installs is checked file by file against the
// dated sources the disks were packed from.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/profile_functions.h"
#include "support/kit_drives.h"

namespace qrz::kittest {
namespace {

namespace fs = std::filesystem;

using Keys = std::vector<std::pair<std::string, std::string>>;  // "SECTION/key", value

const std::set<std::string> kHomeFiles{"install.ini"};
const std::set<std::string> kUserFiles{"user.ini", "setup2.exe"};

class SecondStage : public ::testing::Test {
 protected:
  // install.ini as setup leaves it: the kit's script and the keys given.
  void writeInstallIni(const std::string& homeDir, const Keys& keys) const {
    fs::create_directories(drives.host(homeDir));
    fs::copy_file(std::string(KIT_SOURCE_DIR) + "/install.ins", drives.host(homeDir) + "/install.ini",
                  fs::copy_options::overwrite_existing);
    writeKeys(homeDir + "\\install.ini", keys);
  }
  void writeUserIni(const std::string& userDir, const Keys& keys) const {
    fs::create_directories(drives.host(userDir));
    writeKeys(userDir + "\\user.ini", keys);
  }
  static void writeKeys(const std::string& file, const Keys& keys) {
    for (const auto& [name, value] : keys) {
      const std::string section = name.substr(0, name.find('/'));
      const std::string key = name.substr(name.find('/') + 1);
      ASSERT_TRUE(platform::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()));
    }
  }
  // setup2.exe copied into `dir` and started there with `arguments`.
  ProgramRun runSecondStage(const std::string& dir, const std::vector<std::string>& arguments) const {
    fs::copy_file(std::string(KIT_DIR) + "/setup2.exe", drives.host(dir) + "/setup2.exe",
                  fs::copy_options::overwrite_existing);
    return drives.run(dir + "\\setup2.exe", arguments);
  }

  // The Personal handover of a kit at `source`, installing `homeLetters` and
  // `userLetters` with the font sets `fonts` (misc first).
  void personalHandover(const std::string& source, char sourceKind, const std::string& homeLetters,
                        const std::string& userLetters, const std::string& fonts) const {
    writeInstallIni("C:\\quorix", {{"DIRECTORIES/g3", "c:\\quorix\\fonts\\"},
                                   {"DIRECTORIES/g2", "c:\\quorix\\bin\\"},
                                   {"INSTALL/FONTSDOVECTOR", fonts},
                                   {"INSTALL/DOVECTOR", homeLetters + userLetters}});
    writeUserIni("C:\\quorix\\user", {{"INSTALL/USERFONTS", fonts},
                                      {"INSTALL/DOVECTOR", homeLetters + userLetters},
                                      {"INSTALL/MISCINFO", std::string("2") + sourceKind + "CP10"},
                                      {"INSTALL/SRCDIR", source}});
  }
  ProgramRun runPersonal() const { return runSecondStage("C:\\quorix\\user", {"c:\\quorix", "/u", "c:\\quorix\\user"}); }

  KitDrives drives;
};

TEST_F(SecondStage, PersonalFromAFloppyInstallsEveryLetterWhereItBelongs) {
  drives.placeKit("A:\\");
  personalHandover("A:\\", 'F', "ABCD", "UV", "MRT");
  const ProgramRun run = runPersonal();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  drives.expectParts("C:\\quorix", "ABCD", kHomeFiles);
  drives.expectParts("C:\\quorix\\user", "UV", kUserFiles);
  drives.expectFontSets("C:\\quorix\\fonts", "MRT");
  EXPECT_TRUE(contains(run.output, "Personal setup (Complete) from A:\\, 2 disks")) << run.output;
  EXPECT_TRUE(contains(run.output, "Setup of Quorix/NT 4.0 is complete.")) << run.output;
}

TEST_F(SecondStage, OnlyTheLettersNamedAreInstalled) {
  drives.placeKit("K:\\kit");
  personalHandover("K:\\kit", 'H', "AD", "V", "M");
  const ProgramRun run = runPersonal();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  drives.expectParts("C:\\quorix", "AD", kHomeFiles);
  drives.expectParts("C:\\quorix\\user", "V", kUserFiles);
  drives.expectFontSets("C:\\quorix\\fonts", "M");
}

TEST_F(SecondStage, SharedInstallsTheHomePartAndPreparesUserins) {
  drives.placeKit("D:\\kit");
  writeInstallIni("C:\\quorix", {{"DIRECTORIES/g3", "c:\\quorix\\fonts\\"},
                                 {"DIRECTORIES/g2", "c:\\quorix\\bin\\"},
                                 {"INSTALL/FONTSDOVECTOR", "MRST"},
                                 {"INSTALL/DOVECTOR", "ABCD"},
                                 {"INSTALL/MISCINFO", "2RCS10"},
                                 {"INSTALL/SRCDIR", "D:\\kit"}});
  const ProgramRun run = runSecondStage("C:\\quorix", {"c:\\quorix"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  drives.expectParts("C:\\quorix", "ABCD", {"install.ini", "setup2.exe"});
  drives.expectFontSets("C:\\quorix\\fonts", "MRST");
  // Beside what setup copies there, the unpacker and the disks.
  for (const char* name : {"disk1.qrz", "disk2.qrz", "upqrz.exe"}) {
    EXPECT_TRUE(platform::testing::readFile(drives.host(std::string("C:\\quorix\\userins\\") + name)) ==
        platform::testing::readFile(std::string(KIT_DIR) + "/" + name))
        << name;
  }
}

TEST_F(SecondStage, UserInstallsOnlyTheUserPart) {
  drives.placeKit("K:\\");
  writeInstallIni("C:\\quorix", {{"DIRECTORIES/g3", "c:\\quorix\\fonts\\"},
                                 {"INSTALL/FONTSDOVECTOR", "MRST"},
                                 {"INSTALL/DOVECTOR", "ABCD"},
                                 {"INSTALL/MISCINFO", "2HCS10"},
                                 {"INSTALL/SRCDIR", "K:\\"}});
  writeUserIni("C:\\users\\ann", {{"INSTALL/USERFONTS", "MRT"},
                                  {"INSTALL/DOVECTOR", "UV"},
                                  {"INSTALL/MISCINFO", "2HCU10"},
                                  {"INSTALL/SRCDIR", "K:\\"}});
  const ProgramRun run = runSecondStage("C:\\users\\ann", {"c:\\quorix", "/u", "c:\\users\\ann"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  drives.expectParts("C:\\users\\ann", "UV", kUserFiles);
  EXPECT_EQ(drives.filesIn("C:\\quorix"), kHomeFiles);
  EXPECT_FALSE(drives.exists("C:\\quorix\\fonts"));
  EXPECT_TRUE(contains(run.output, "font sets of the home installation in use: misc, roman, mono")) << run.output;
}

TEST_F(SecondStage, CopyMakesAKitOfItsOwn) {
  drives.placeKit("A:\\");
  writeInstallIni("C:\\kitcopy", {{"INSTALL/MISCINFO", "2FCC10"}, {"INSTALL/SRCDIR", "A:\\"}});
  const ProgramRun run = runSecondStage("C:\\kitcopy", {"c:\\kitcopy"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::set<std::string> kit;
  for (const fs::directory_entry& entry : fs::directory_iterator(KIT_DIR)) {
    const std::string name = entry.path().filename().string();
    kit.insert(name);
    EXPECT_TRUE(platform::testing::readFile(drives.host("C:\\kitcopy\\" + name)) ==
        platform::testing::readFile(entry.path().string()))
        << name;
  }
  kit.insert("install.ini");
  EXPECT_EQ(drives.filesIn("C:\\kitcopy"), kit);
  EXPECT_TRUE(contains(run.output, "setup can be started from c:\\kitcopy\\setup.exe")) << run.output;
}

// A damaged disk: what comes before the damage is installed, the message
// names the part that was not, and the run never ends as a success.
struct DamageCase {
  const char* name;
  std::uintmax_t keptBytes;  // of disk2.qrz; 0 removes it
  bool anythingInstalled;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedDisk : public SecondStage, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedDisk, StopsWithItsMessageAndAFailingExitCode) {
  drives.placeKit("K:\\");
  const std::string disk = drives.host("K:\\disk2.qrz");
  if (GetParam().keptBytes == 0) {
    fs::remove(disk);
  } else {
    fs::resize_file(disk, GetParam().keptBytes);
  }
  personalHandover("K:\\", 'H', "ABCD", "UV", "MRT");
  const ProgramRun run = runPersonal();
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_FALSE(contains(run.output, "is complete")) << run.output;
  EXPECT_FALSE(contains(run.output, "Installed:")) << run.output;
  EXPECT_TRUE(contains(run.output, "setup2: not installed: ")) << run.output;
  if (GetParam().anythingInstalled) {
    // program (A) lies on disk 1 alone; library (B) also on disk 2.
    // Nothing is left of the member upqrz stopped in.
    drives.expectParts("C:\\quorix", "A", {"install.ini", "QRZCORE.DLL"});
    EXPECT_TRUE(contains(run.output, "***** Unexpected end of")) << run.output;
    EXPECT_TRUE(contains(run.output, "setup2: component library (B) was not installed: upqrz stopped on disk2.qrz"))
        << run.output;
    EXPECT_TRUE(contains(run.output, "not installed: component library (B), component samples (C)")) << run.output;
  } else {
    EXPECT_EQ(drives.filesIn("C:\\quorix"), kHomeFiles);
    EXPECT_TRUE(contains(run.output, "not installed: component program (A), component library (B)")) << run.output;
  }
}

INSTANTIATE_TEST_SUITE_P(Disks, DamagedDisk,
                         ::testing::Values(DamageCase{"Missing", 0, false}, DamageCase{"CutInItsDirectory", 40, false},
                                           DamageCase{"CutInItsFirstMember", 700, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SecondStage, AKitWithoutItsUnpackerInstallsNothing) {
  drives.placeKit("K:\\");
  fs::remove(drives.host("K:\\upqrz.exe"));
  personalHandover("K:\\", 'H', "ABCD", "UV", "MRT");
  const ProgramRun run = runPersonal();
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(contains(run.output, "setup2: upqrz.exe is not in the kit (K:\\upqrz.exe)")) << run.output;
  EXPECT_EQ(drives.filesIn("C:\\quorix"), kHomeFiles);
}

// What setup hands over is not usable: a clear message, exit code 2, and
// nothing installed.
struct HandoverCase {
  const char* name;
  Keys installIni;
  Keys userIni;
  std::vector<std::string> arguments;
  const char* message;
};

void PrintTo(const HandoverCase& c, std::ostream* out) { *out << c.name; }

class UnusableHandover : public SecondStage, public ::testing::WithParamInterface<HandoverCase> {};

TEST_P(UnusableHandover, IsRefusedBeforeAnythingIsInstalled) {
  drives.placeKit("K:\\");
  const HandoverCase& c = GetParam();
  if (!c.installIni.empty()) writeInstallIni("C:\\quorix", c.installIni);
  writeUserIni("C:\\quorix\\user", c.userIni);
  const ProgramRun run = runSecondStage("C:\\quorix\\user", c.arguments);
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_TRUE(contains(run.output, std::string("setup2: ") + c.message)) << run.output;
  EXPECT_TRUE(contains(run.output, "setup2: nothing was installed") || contains(run.output, "usage:")) << run.output;
  for (const char* dir : {"C:\\quorix", "C:\\quorix\\user"}) {
    for (const std::string& file : drives.filesIn(dir)) {
      EXPECT_TRUE(file == "install.ini" || file == "user.ini" || file == "setup2.exe") << file << " in " << dir;
    }
  }
}

const Keys kHomeKeys{{"DIRECTORIES/g3", "c:\\quorix\\fonts\\"}, {"INSTALL/FONTSDOVECTOR", "MR"}, {"INSTALL/DOVECTOR", "ABUV"}};
const Keys kUserKeys{{"INSTALL/DOVECTOR", "ABUV"}, {"INSTALL/MISCINFO", "2HCP10"}, {"INSTALL/SRCDIR", "K:\\"}};
const std::vector<std::string> kPersonalArguments{"c:\\quorix", "/u", "c:\\quorix\\user"};

Keys with(Keys keys, const std::string& name, const std::string& value) {
  for (auto& [key, old] : keys) {
    if (key == name) {
      old = value;
      return keys;
    }
  }
  keys.emplace_back(name, value);
  return keys;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UnusableHandover,
    ::testing::Values(
        HandoverCase{"NoHomeDirectory", kHomeKeys, kUserKeys, {"/u", "c:\\quorix\\user"}, "the home directory is missing"},
        HandoverCase{"UserOptionWithoutDirectory", kHomeKeys, kUserKeys, {"c:\\quorix", "/u"},
                     "/u needs the user directory after it"},
        HandoverCase{"NoInstallIni", {}, kUserKeys, kPersonalArguments, "cannot read c:\\quorix\\install.ini"},
        HandoverCase{"PersonalWithoutUserDirectory", with(kHomeKeys, "INSTALL/MISCINFO", "2HCP10"), kUserKeys,
                     {"c:\\quorix"}, "a Personal setup needs /u and the user directory"},
        HandoverCase{"SharedStartedWithUserDirectory", kHomeKeys, with(kUserKeys, "INSTALL/MISCINFO", "2HCS10"),
                     kPersonalArguments, "a Shared setup takes no /u and user directory"},
        HandoverCase{"UnknownSetupType", kHomeKeys, with(kUserKeys, "INSTALL/MISCINFO", "2HCX10"), kPersonalArguments,
                     "MISCINFO=2HCX10 in c:\\quorix\\user\\user.ini is not what setup writes"},
        HandoverCase{"ShortMiscInfo", kHomeKeys, with(kUserKeys, "INSTALL/MISCINFO", "2HCP1"), kPersonalArguments,
                     "MISCINFO=2HCP1 in c:\\quorix\\user\\user.ini is not what setup writes"},
        HandoverCase{"NoSourceDirectory", kHomeKeys, with(kUserKeys, "INSTALL/SRCDIR", ""), kPersonalArguments,
                     "SRCDIR is missing from c:\\quorix\\user\\user.ini"},
        HandoverCase{"LetterOfNoComponent", kHomeKeys, with(kUserKeys, "INSTALL/DOVECTOR", "ABUVZ"), kPersonalArguments,
                     "DOVECTOR of c:\\quorix\\user\\user.ini names Z, which is no component of install.ini"},
        HandoverCase{"LetterOfNoFontSet", with(kHomeKeys, "INSTALL/FONTSDOVECTOR", "MQ"), kUserKeys, kPersonalArguments,
                     "FONTSDOVECTOR of c:\\quorix\\install.ini names Q, which is no font set of [FONTS]"},
        HandoverCase{"FontDirectoryNotAFullPath", with(kHomeKeys, "DIRECTORIES/g3", "fonts"), kUserKeys,
                     kPersonalArguments, "g3=fonts of [DIRECTORIES] in c:\\quorix\\install.ini is not the full path"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qrz::kittest
