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
#include "support/second_stage.h"

namespace qrz::kittest {
namespace {

namespace fs = std::filesystem;

TEST_F(SecondStage, PersonalFromAFloppyInstallsEveryLetterWhereItBelongs) {
  drives.placeKit("A:\\");
  personalHandover("A:\\", 'F', "ABCD", "UV", "MRT");
  const ProgramRun run = runPersonal();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  drives.expectParts("C:\\quorix", "ABCD", kHomeFiles);
  drives.expectParts("C:\\quorix\\user", "UV", kUserFiles);
  drives.expectFontSets("C:\\quorix\\fonts", "MRT");
  // The report shows that MISCINFO was decoded: 2FCP10 has 2 disks, C for Complete and P for
  // Personal.
  EXPECT_TRUE(contains(run.output, "Personal setup (Complete) from A:\\, 2 disks")) << run.output;
  EXPECT_TRUE(contains(run.output, "Setup of Quorix/NT 4.0 is complete.")) << run.output;
}

TEST_F(SecondStage, OnlyTheLettersNamedAreInstalled) {
  drives.placeKit("K:\\kit");
  // B, C and U are on the kit's disks too, so this fails if the second stage unpacks more than the
  // letters ask for.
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
  // A Shared setup gets no /u, so its MISCINFO and SRCDIR stand in install.ini and not in a
  // user.ini.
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
  userHandover();
  const ProgramRun run = runUser();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  drives.expectParts("C:\\users\\ann", "UV", kUserFiles);
  EXPECT_EQ(drives.filesIn("C:\\quorix"), kHomeFiles);
  EXPECT_FALSE(drives.exists("C:\\quorix\\fonts"));
  EXPECT_TRUE(contains(run.output, "font sets of the home installation in use: misc, roman, mono")) << run.output;
}

TEST_F(SecondStage, CopyMakesAKitOfItsOwn) {
  drives.placeKit("A:\\");
  // A copy needs neither letters nor directories, just the type C and the source.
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
  // The install.ini that served as handover stays in the copy, beside the kit's files.
  kit.insert("install.ini");
  EXPECT_EQ(drives.filesIn("C:\\kitcopy"), kit);
  EXPECT_TRUE(contains(run.output, "setup can be started from c:\\kitcopy\\setup.exe")) << run.output;
}

// The kit's texts reach the person's terminal with their control bytes
// shown, never sent: here a clear-screen sequence and a bell in NAME and a
// title-setting sequence in the version.
TEST_F(SecondStage, ControlBytesFromTheKitAreShownEscaped) {
  drives.placeKit("K:\\");
  personalHandover("K:\\", 'H', "A", "U", "M");
  writeKeys("C:\\quorix\\install.ini", {{"setup/NAME", "Quorix\x1B[2J\a/NT"}, {"version/setup", "4.0\x1B]0;x\a"}});
  const ProgramRun run = runPersonal();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(contains(run.output, "Quorix\\x1B[2J\\x07/NT 4.0\\x1B]0;x\\x07 - Setup, second stage")) << run.output;
  EXPECT_TRUE(contains(run.output, "Setup of Quorix\\x1B[2J\\x07/NT 4.0\\x1B]0;x\\x07 is complete.")) << run.output;
  EXPECT_EQ(run.output.find('\x1B'), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find('\a'), std::string::npos) << run.output;
}

// A damaged disk of a kit without KIT.SUM (made before there were
// checksums), so that upqrz meets the damage: what comes before it is
// installed, the message names the part that was not and every part after
// it, and the run never ends as a success.
struct DamageCase {
  const char* name;
  void (*damage)(const std::string& disk);  // the host path of disk2.qrz
  const char* installed;                    // letters installed in full, home, user and font sets
  std::set<std::string> romanLeftovers;     // what upqrz wrote of roman before the member it stopped in
  const char* stoppedPart;                  // the message of the part upqrz stopped in; "" when none ran
  const char* notInstalled;                 // the start of the parts named as not installed
};

// GoogleTest finds this by the type's namespace and prints the name; otherwise it would show the
// structure's raw bytes.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

// The code stream of one member made to start at the disk's last two bytes,
// so it ends before its end code while the disk keeps its size and every
// other member.
void cutStreamOf(const std::string& disk, const std::string& member) {
  std::string bytes = platform::testing::readFile(disk).value_or("");
  const std::size_t record = bytes.find(member + '\0');  // in the directory; 22 bytes on, the offset
  ASSERT_NE(record, std::string::npos) << member;
  const auto offset = static_cast<std::uint32_t>(bytes.size() - 2);
  for (int i = 0; i < 4; ++i) bytes[record + 22 + i] = static_cast<char>(offset >> (8 * i));
  platform::testing::writeFile(disk, bytes);
}

std::string lettersOf(const std::string& letters, const std::string& among) {
  std::string kept;
  for (char letter : letters) {
    if (among.find(letter) != std::string::npos) kept += letter;
  }
  return kept;
}

class DamagedDisk : public SecondStage, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedDisk, StopsWithItsMessageAndAFailingExitCode) {
  const DamageCase& c = GetParam();
  drives.placeKit("K:\\");
  fs::remove(drives.host("K:\\KIT.SUM"));
  c.damage(drives.host("K:\\disk2.qrz"));
  personalHandover("K:\\", 'H', "ABCD", "UV", "MRT");
  const ProgramRun run = runPersonal();
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(contains(run.output, "setup2: the kit has no KIT.SUM, so its disks could not be verified")) << run.output;
  EXPECT_FALSE(contains(run.output, "is complete")) << run.output;
  EXPECT_FALSE(contains(run.output, "Installed:")) << run.output;
  EXPECT_TRUE(contains(run.output, std::string("setup2: not installed: ") + c.notInstalled)) << run.output;
  // Nothing is left of the member upqrz stopped in.
  drives.expectParts("C:\\quorix", lettersOf(c.installed, "ABCD"), kHomeFiles);
  drives.expectParts("C:\\quorix\\user", lettersOf(c.installed, "UV"), kUserFiles);
  const std::string fontSets = lettersOf(c.installed, "MRT");
  if (fontSets.empty() && c.romanLeftovers.empty()) {
    EXPECT_FALSE(drives.exists("C:\\quorix\\fonts"));
  } else {
    for (char letter : fontSets) {
      drives.expectParts("C:\\quorix\\fonts\\" + kitParts().at(letter).name, std::string(1, letter));
    }
    if (!c.romanLeftovers.empty()) {
      EXPECT_EQ(drives.filesIn("C:\\quorix\\fonts\\roman"), c.romanLeftovers);
    }
  }
  if (*c.stoppedPart != '\0') {
    EXPECT_TRUE(contains(run.output, "***** Unexpected end of")) << run.output;
    EXPECT_TRUE(contains(run.output, std::string("setup2: ") + c.stoppedPart)) << run.output;
  }
}

// Disk 1 holds program (A) to misc (M) and ROMAN10.FNT; disk 2 the rest
// of roman (R), ROMAN12.FNT, first, then sans (S) and mono (T).
INSTANTIATE_TEST_SUITE_P(
    Disks, DamagedDisk,
    ::testing::Values(
        DamageCase{"Missing", [](const std::string& disk) { fs::remove(disk); }, "", {}, "",
                   "component program (A), component library (B)"},
        DamageCase{"CutInItsDirectory", [](const std::string& disk) { fs::resize_file(disk, 40); }, "", {}, "",
                   "component program (A), component library (B)"},
        DamageCase{"CutInItsFirstMember", [](const std::string& disk) { fs::resize_file(disk, 700); }, "ABCDUVM",
                   {"ROMAN10.FNT"}, "font set roman (R) was not installed: upqrz stopped on disk2.qrz",
                   "font set roman (R), font set mono (T)"},
        DamageCase{"AStreamCutShortWithinTheDisk", [](const std::string& disk) { cutStreamOf(disk, "MONO10.FNT"); },
                   "ABCDUVMR", {}, "font set mono (T) was not installed: upqrz stopped on disk2.qrz",
                   "font set mono (T)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same damage in a kit with its KIT.SUM is found before anything is
// written: the message names the disk, and nothing is installed.
class DamagedDiskOfAKitWithSums : public SecondStage, public ::testing::WithParamInterface<DamageCase> {};

// A bit flipped in a member's stream: the disk keeps its length and its
// directory, and upqrz would expand other bytes without a word.
void flipABitOf(const std::string& disk) {
  std::string bytes = platform::testing::readFile(disk).value_or("");
  bytes[bytes.size() - 100] = static_cast<char>(bytes[bytes.size() - 100] ^ 0x10);
  platform::testing::writeFile(disk, bytes);
}

TEST_P(DamagedDiskOfAKitWithSums, IsFoundBeforeAnythingIsInstalled) {
  const DamageCase& c = GetParam();
  drives.placeKit("K:\\");
  c.damage(drives.host("K:\\disk2.qrz"));
  personalHandover("K:\\", 'H', "ABCD", "UV", "MRT");
  const ProgramRun run = runPersonal();
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(contains(run.output, std::string("setup2: ") + c.stoppedPart)) << run.output;
  EXPECT_TRUE(contains(run.output, "setup2: not installed: component program (A), component library (B)")) << run.output;
  EXPECT_FALSE(contains(run.output, "Installed:")) << run.output;
  EXPECT_EQ(drives.filesIn("C:\\quorix"), kHomeFiles);
  EXPECT_EQ(drives.filesIn("C:\\quorix\\user"), kUserFiles);
  EXPECT_FALSE(drives.exists("C:\\quorix\\fonts"));
}

INSTANTIATE_TEST_SUITE_P(
    Disks, DamagedDiskOfAKitWithSums,
    ::testing::Values(
        DamageCase{"Missing", [](const std::string& disk) { fs::remove(disk); }, "", {},
                   "disk2.qrz is not in the kit (K:\\disk2.qrz)", ""},
        DamageCase{"Cut", [](const std::string& disk) { fs::resize_file(disk, 700); }, "", {},
                   "disk2.qrz does not match KIT.SUM", ""},
        DamageCase{"ABitFlippedInAStream", flipABitOf, "", {}, "disk2.qrz does not match KIT.SUM", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SecondStage, CopyOfADiskThatDoesNotMatchKitSumCopiesNothing) {
  drives.placeKit("A:\\");
  flipABitOf(drives.host("A:\\disk1.qrz"));
  writeInstallIni("C:\\kitcopy", {{"INSTALL/MISCINFO", "2FCC10"}, {"INSTALL/SRCDIR", "A:\\"}});
  const ProgramRun run = runSecondStage("C:\\kitcopy", {"c:\\kitcopy"});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(contains(run.output, "setup2: disk1.qrz does not match KIT.SUM")) << run.output;
  EXPECT_TRUE(contains(run.output, "setup2: nothing was copied to c:\\kitcopy")) << run.output;
  EXPECT_EQ(drives.filesIn("C:\\kitcopy"), (std::set<std::string>{"install.ini", "setup2.exe"}));
}

TEST_F(SecondStage, AKitWithoutItsUnpackerInstallsNothing) {
  drives.placeKit("K:\\");
  // The disks stay whole and the handover is valid, so the missing unpacker is the single fault
  // and the exit code is 1, not 2.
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
  std::string message;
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
  EXPECT_TRUE(contains(run.output, "setup2: " + c.message)) << run.output;
  EXPECT_TRUE(contains(run.output, "setup2: nothing was installed") || contains(run.output, "usage:")) << run.output;
  for (const char* dir : {"C:\\quorix", "C:\\quorix\\user"}) {
    for (const std::string& file : drives.filesIn(dir)) {
      EXPECT_TRUE(file == "install.ini" || file == "user.ini" || file == "setup2.exe") << file << " in " << dir;
    }
  }
  // No folder either, in the home directory or beside it.
  EXPECT_EQ(platform::testing::folderEntries(drives.host("C:\\")), std::vector<std::string>{"quorix"});
  for (const std::string& entry : platform::testing::folderEntries(drives.host("C:\\quorix"))) {
    EXPECT_TRUE(entry == "install.ini" || entry == "user") << entry << " in C:\\quorix";
  }
}

const Keys kHomeKeys{{"DIRECTORIES/g3", "c:\\quorix\\fonts\\"}, {"INSTALL/FONTSDOVECTOR", "MR"}, {"INSTALL/DOVECTOR", "ABUV"}};
const Keys kUserKeys{{"INSTALL/DOVECTOR", "ABUV"}, {"INSTALL/MISCINFO", "2HCP10"}, {"INSTALL/SRCDIR", "K:\\"}};

// Takes the list by value, so the shared constants stay as they are. A name already present gets
// the new value, as SRCDIR of kUserKeys does; one not present is appended, as MISCINFO is to
// kHomeKeys.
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

// Where MISCINFO is changed depends on the arguments: with /u it is read from user.ini, without it
// from install.ini, so PersonalWithoutUserDirectory adds it to the home keys. NoSourceDirectory
// writes SRCDIR with an empty value, which counts as missing. LetterOfNoComponent adds Z to the
// user's letters alone, so the message has to name user.ini and not install.ini as the file at
// fault.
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

// install.ini made by hand with names that would lead the kit's files out
// of the home directory. roman's letter goes to a set whose name climbs to
// C:\etc, so a second stage that followed it would write there.
const Keys kClimbingFontSet = with(with(kHomeKeys, "FONTS/roman", ""), "FONTS/a\\..\\..\\..\\etc", "8R");

HandoverCase fontDirectoryCase(const char* name, const std::string& g3) {
  return {name, with(kHomeKeys, "DIRECTORIES/g3", g3), kUserKeys, kPersonalArguments,
          "g3=" + g3 + " of [DIRECTORIES] in c:\\quorix\\install.ini is not the full path setup writes"};
}

INSTANTIATE_TEST_SUITE_P(
    NamesLeavingTheHome, UnusableHandover,
    ::testing::Values(
        HandoverCase{"FontSetClimbingOut", kClimbingFontSet, kUserKeys, kPersonalArguments,
                     "the key a\\..\\..\\..\\etc of [FONTS] in c:\\quorix\\install.ini is not a plain file name"},
        HandoverCase{"FontSetWithAControlByte", with(kHomeKeys, "FONTS/a\x1B" "b", "4W"), kUserKeys, kPersonalArguments,
                     "the key a\\x1Bb of [FONTS] in c:\\quorix\\install.ini is not a plain file name"},
        HandoverCase{"ComponentWithASlash", with(kHomeKeys, "server/bin/tool", "1Y"), kUserKeys, kPersonalArguments,
                     "the key bin/tool of [server] in c:\\quorix\\install.ini is not a plain file name"},
        HandoverCase{"UserComponentNamedDotDot", with(kHomeKeys, "USER/..", "1X"), kUserKeys, kPersonalArguments,
                     "the key .. of [USER] in c:\\quorix\\install.ini is not a plain file name"},
        fontDirectoryCase("FontDirectoryClimbingOut", "c:\\quorix\\..\\etc\\"),
        fontDirectoryCase("FontDirectoryOfAnotherFolder", "c:\\etc\\"),
        fontDirectoryCase("FontDirectoryOnAnotherDrive", "d:\\quorix\\fonts\\"),
        fontDirectoryCase("FontDirectoryWithADotFolder", "c:\\quorix\\.\\fonts\\"),
        fontDirectoryCase("FontDirectoryWithoutItsBackslash", "c:\\quorix\\fonts"),
        fontDirectoryCase("FontDirectoryIsTheHome", "c:\\quorix\\")),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qrz::kittest
