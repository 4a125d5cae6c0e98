// qrzkit build on a small source: the kit it writes (sizes computed, the
// script otherwise byte for byte, disks filled in order, a part going on
// on the next disk, KIT.SUM as sha256sum reads it), the same kit again
// from the same source, and each refusal, after which nothing is written.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <functional>

#include "kit_reading.h"
#include "support/kit_source_folder.h"
#include "support/run_program.h"

namespace qrz::kit::testing {
namespace {

namespace fs = std::filesystem;

// Disk 1 holds program and DATA1.BIN, disk 2 DATA2.BIN and the rest.
constexpr const char* kSmallDisk = "13k";

// Only the first occurrence is replaced. A text that does not hold `from` comes back unchanged and
// without an error, so a pattern here has to follow the wording of standardScript().
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Maps each file name to its whole content, so comparing two of these maps compares names and
// bytes at once, but neither dates nor permissions. Folders below are not entered.
std::map<std::string, std::string> filesOf(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = test::readWholeFile(entry.path().string());
  }
  return files;
}

class Build : public ::testing::Test {
 protected:
  // The first option is the bare disk size and gets its --disk-size here; those after it are
  // passed on as they are. An empty list leaves --disk-size out altogether.
  QrzkitRun build(const std::string& kit, std::vector<std::string> options = {kSmallDisk}) const {
    std::vector<std::string> arguments{"build", source.source(), kit, "--programs", source.programs()};
    if (!options.empty()) {
      arguments.insert(arguments.end(), {"--disk-size", options[0]});
      arguments.insert(arguments.end(), options.begin() + 1, options.end());
    }
    return runQrzkit(arguments);
  }

  // GoogleTest makes a new fixture object for each test, so each starts from a fresh standard
  // source in a folder of its own.
  KitSourceFolder source;
};

TEST_F(Build, WritesTheKitWithComputedSizesOnTwoDisks) {
  const QrzkitRun run = build(source.kit());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "") << "quiet when the output is no terminal";
  // The listing takes in names that start with a dot, such as a temporary folder of qrzkit, so an
  // exact set shows that the kit is all that was added.
  EXPECT_EQ(source.entries(), (std::set<std::string>{"kit", "programs", "source"}));
  // The sizes are each file rounded up to whole Kb and then added: 3000 and 900 bytes give 3 + 1 =
  // 4 for program, 13 bytes give 1 for prefs, 2000 bytes give 2 for misc. NDISKS becomes the
  // number of disks written. The blanks around "program = A " stay, as do comments and CR LF.
  EXPECT_EQ(test::readWholeFile(source.kit() + "/install.ins"),
            replaced(replaced(replaced(replaced(KitSourceFolder::standardScript(), "NDISKS=7", "NDISKS=2"),
                                       "program = A ", "program = 4A "),
                              "prefs=U", "prefs=1U"),
                     "misc=M", "misc=2M"))
      << "every size the author left out computed, data's 40 Kb kept, and every other byte as it was";
  EXPECT_EQ(test::readWholeFile(source.kit() + "/setup.hlp"), test::readWholeFile(source.source() + "/setup.hlp"));
  EXPECT_EQ(test::readWholeFile(source.kit() + "/setup2.exe"), "stand-in for setup2.exe\n");
  EXPECT_TRUE((fs::status(source.kit() + "/upqrz.exe").permissions() & fs::perms::owner_exec) != fs::perms::none);

  // From here on the kit is read back from its files, so the checks rest on what the disks hold
  // and not on what the build reported.
  const KitReading kit = readKit(source.kit());
  ASSERT_EQ(kit.disks.size(), 2u);
  // Puts the entry's letter before its name, so "APROG.EXE" below stands for PROG.EXE under the
  // letter A. One comparison then covers letter, name and order.
  const auto names = [&](std::size_t disk) {
    std::vector<std::string> listed;
    for (const ArchiveEntry& entry : kit.disks[disk].entries) listed.push_back(std::string(1, char(entry.attribute)) + entry.name);
    return listed;
  };
  // Members come in the order of the script's keys, by name within a part. DATA2.BIN no longer
  // fits into the 13312 bytes of disk 1 and opens disk 2, and the later parts follow it there.
  EXPECT_EQ(names(0), (std::vector<std::string>{"APROG.EXE", "AREADME.TXT", "BDATA1.BIN"}));
  EXPECT_EQ(names(1), (std::vector<std::string>{"BDATA2.BIN", "UUSER.PRF", "MM.FNT"}));
  EXPECT_TRUE(kit.disks[0].verdict.sound() && kit.disks[1].verdict.sound());
  for (const KitDisk& disk : kit.disks) {
    EXPECT_LE(fs::file_size(source.kit() + "/" + disk.name), 13u * 1024) << disk.name;
    for (const ArchiveEntry& entry : disk.entries) {
      // A DOS date holds the years since 1980 from bit 9, the month from bit 5 and the day below:
      // 2001-02-03 is 21, 2, 3.
      EXPECT_EQ(entry.date, (21 << 9) | (2 << 5) | 3) << entry.name;
      // A DOS time counts seconds in steps of two, so 04:05:06 is stored as 4, 5 and 3. An odd
      // second in aDate() would not come back as it was.
      EXPECT_EQ(entry.time, (4 << 11) | (5 << 5) | 3) << entry.name;
    }
  }
  const LetterContents data = contentsOf(kit, 'B');
  EXPECT_EQ(data.disks, (std::vector<int>{1, 2})) << "data goes on on the second disk";

  // KIT.SUM holds bare file names, which sha256sum looks up in its working folder, so it has to
  // run inside the kit.
  test::ProgramOptions inKit;
  inKit.workingFolder = source.kit();
  inKit.joinErrors = true;
  const test::ProgramResult sums = test::runProgram("/usr/bin/sha256sum", {"-c", "KIT.SUM"}, inKit);
  EXPECT_EQ(sums.exitCode, 0) << sums.output;
  // The exact output also fixes which files are summed and in what order: the disks and the three
  // programs, but neither install.ins nor setup.hlp.
  EXPECT_EQ(sums.output,
            "disk1.qrz: OK\ndisk2.qrz: OK\nsetup.exe: OK\nsetup2.exe: OK\nupqrz.exe: OK\n");
}

// Two builds from one source must agree byte for byte, so nothing that changes between runs, such
// as the time or the kit's own path, may get into a kit.
TEST_F(Build, TheSameSourceGivesTheSameKitAndReplacesAnEarlierOne) {
  ASSERT_EQ(build(source.kit("one")).exitCode, 0);
  ASSERT_EQ(build(source.kit("two")).exitCode, 0);
  EXPECT_EQ(filesOf(source.kit("one")), filesOf(source.kit("two")));

  // The second build into "one" differs in its source and needs one disk less. A disk2.qrz still
  // there would mean that the new kit was written over the old one instead of taking its place.
  source.addFile("misc", "M2.FNT", "more");
  const QrzkitRun again = build(source.kit("one"), {});
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_TRUE(fs::exists(source.kit("one") + "/disk1.qrz"));
  EXPECT_FALSE(fs::exists(source.kit("one") + "/disk2.qrz")) << "one disk without --disk-size";
  EXPECT_EQ(source.entries(), (std::set<std::string>{"one", "two", "programs", "source"}));
}

// An existing folder is replaced only if it is a kit. One with other content is refused with exit
// code 1, and its files stay as they were.
TEST_F(Build, NeverReplacesAFolderThatIsNoKit) {
  fs::create_directories(source.kit());
  test::writeWholeFile(source.kit() + "/notes.txt", "mine");
  const QrzkitRun run = build(source.kit());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("is there and is no kit"), std::string::npos) << run.output;
  EXPECT_EQ(test::readWholeFile(source.kit() + "/notes.txt"), "mine");
}

// Each row spoils the standard source; the build is refused with a line
// that names what is wrong, and no kit (nor a temporary folder) is left.
struct RefusalCase {
  const char* name;
  // Gets the source as const: writeScript and addFile change files on disk, not the object.
  std::function<void(const KitSourceFolder&)> spoil;
  const char* diskSize;
  // Looked for anywhere in the output, so it may be just a piece of the line. Rows that name a
  // file start at "/source", because the temporary folder before it differs from run to run.
  const char* line;
};

// GoogleTest finds this by argument type and prints the row's name in place of the raw bytes of
// the struct.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

std::string withScript(const std::string& from, const std::string& to) {
  return replaced(KitSourceFolder::standardScript(), from, to);
}

// Some rows hang on numbers. data takes 6 + 6 = 12 Kb, one more than the 11 given. OLD.FNT is
// dated 400 days before the start of 1980, far enough that no time zone moves it into that year.
// BIG.FNT has 20000 bytes that do not shrink, against a disk of 13312. prog.exe clashes with
// PROG.EXE of the program part, since names are compared in capitals.
const RefusalCase kRefusals[] = {
    {"SizeTooSmall", [](const KitSourceFolder& s) { s.writeScript(withScript("data=40B", "data=11B")); }, "13k",
     "qrzkit: [server] data=11B: its files take 12 Kb, more than the 11 Kb given (give the letter alone"},
    {"ValueNoSizeAndLetter", [](const KitSourceFolder& s) { s.writeScript(withScript("data=40B", "data=4 0B")); },
     "13k", "qrzkit: [server] data=4 0B: the value is the letter alone (A), or a size in Kb and the letter (12A)"},
    {"SubFolder", [](const KitSourceFolder& s) { fs::create_directories(s.source() + "/data/EXTRA"); }, "13k",
     "/source/data/EXTRA is a folder: a part's folder holds only files"},
    {"NameLongerThan83", [](const KitSourceFolder& s) { s.addFile("prefs", "PREFERENCES.PRF", "x"); }, "13k",
     "/source/prefs/PREFERENCES.PRF: not an 8.3 DOS name: its name before the dot is longer than 8 characters"},
    {"NameWithABlank", [](const KitSourceFolder& s) { s.addFile("prefs", "MY PREFS.PRF", "x"); }, "13k",
     "/source/prefs/MY PREFS.PRF: not an 8.3 DOS name: DOS takes no ' ' in a name"},
    {"NameOfADevice", [](const KitSourceFolder& s) { s.addFile("prefs", "AUX.PRF", "x"); }, "13k",
     "/source/prefs/AUX.PRF: not an 8.3 DOS name: DOS would take it for the device AUX"},
    {"NamesThatClash", [](const KitSourceFolder& s) { s.addFile("data", "prog.exe", "x"); }, "13k",
     "/source/data/prog.exe would be installed as one file PROG.EXE"},
    {"DateBefore1980", [](const KitSourceFolder& s) { s.addFile("misc", "OLD.FNT", "x", 315532800 - 86400 * 400); },
     "13k", "/source/misc/OLD.FNT: its modification time lies before 1980"},
    {"MemberLargerThanADisk", [](const KitSourceFolder& s) { s.addFile("misc", "BIG.FNT", incompressible(20000, 4)); },
     "13k", "/source/misc/BIG.FNT packs to"},
    {"ScriptSetupRefuses", [](const KitSourceFolder& s) { s.writeScript(withScript("g1=user", "g1=..\\up")); }, "13k",
     "qrzkit: setup would refuse the kit's install.ins: [DIRECTORIES] g1 must name a folder below the home directory"},
    {"ScriptSetupRefusesForAnAdministrator",
     [](const KitSourceFolder& s) { s.writeScript(withScript("PROTO=c:\\tester", "PROTO=tester")); }, "13k",
     "[setup] PROTO is not a full path, so it cannot be placed under win32app (for an administrator)"},
    {"TenthDisk", [](const KitSourceFolder&) {}, "9k", "qrzkit: the kit needs more than 9 disks of 9216 bytes"},
    {"NoFolderForAKey", [](const KitSourceFolder& s) { fs::remove_all(s.source() + "/prefs"); }, "13k",
     "qrzkit: [USER] prefs: there is no folder"},
    {"OneLetterForTwoParts", [](const KitSourceFolder& s) { s.writeScript(withScript("prefs=U", "prefs=B")); }, "13k",
     "qrzkit: [USER] prefs: its letter B is also the letter of [server] data"},
};

class Refused : public ::testing::TestWithParam<RefusalCase> {};

// Each row works on a source of its own, so what one spoils cannot reach the next.
TEST_P(Refused, WithALineAndNoKit) {
  const RefusalCase& c = GetParam();
  KitSourceFolder source;
  c.spoil(source);
  // This row's own function does nothing; its files are made here. Sixteen files of 2500 bytes
  // that do not pack smaller, each from another seed, join the standard ones and take the kit past
  // its ninth disk of 9216 bytes.
  if (std::string(c.name) == "TenthDisk") {
    for (int i = 0; i < 16; ++i) source.addFile("misc", "R" + std::to_string(i) + ".FNT", incompressible(2500, 10 + i));
  }
  const QrzkitRun run = runQrzkit({"build", source.source(), source.kit(), "--programs", source.programs(), "--disk-size",
                             c.diskSize});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
  // The kit's folder must be missing as a whole: a refusal may not leave a half-written one.
  EXPECT_EQ(source.entries(), (std::set<std::string>{"programs", "source"}));
}

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits only, without blanks or dashes.
INSTANTIATE_TEST_SUITE_P(Sources, Refused, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// An interrupt while the kit's folder is being written: the temporary
// folder goes, no kit appears, and qrzkit ends by the signal. Large
// programs give the writing time enough to be caught at it.
TEST(BuildInterrupted, LeavesNeitherAKitNorItsTemporaryFolder) {
  KitSourceFolder source;
  // 32 MiB for each program, 96 MiB in all. If qrzkit came to write these too fast, the signal
  // would find no moment to be sent and the test would fail at ASSERT_TRUE(sent).
  for (const char* program : {"setup.exe", "setup2.exe", "upqrz.exe"}) {
    test::writeWholeFile(source.programs() + "/" + program, std::string(32u << 20, 'p'));
  }
  // Tells whether the build has reached its writing: the temporary folder lies beside the kit, and
  // its name starts with ".kit.qrzkit-". rfind with position 0 tests for just that beginning.
  const auto writing = [&] {
    for (const std::string& name : source.entries()) {
      if (name.rfind(".kit.qrzkit-", 0) == 0) return true;
    }
    return false;
  };
  bool sent = false;
  test::ProgramOptions options;
  options.joinErrors = true;
  const test::ProgramResult run = test::runAndInterrupt(
      QRZKIT_BINARY, {"build", source.source(), source.kit(), "--programs", source.programs()}, options, writing,
      SIGTERM, sent);
  // Stops here if no signal was sent, because the checks below say nothing about a build that ran
  // undisturbed.
  ASSERT_TRUE(sent) << "the writing was never caught; " << run.output;
  EXPECT_EQ(run.signal, SIGTERM) << run.output;
  EXPECT_EQ(source.entries(), (std::set<std::string>{"programs", "source"}));
}

// Exit code 2 and the usage text are for a command line that cannot be used; a source that is
// refused gives 1. "1.2" has a fraction but no unit, "5000m" is over the limit of 4096m, and a
// source folder that does not exist counts as a wrong argument too.
TEST(BuildCommandLine, RefusesWhatItCannotUseWithExitCode2) {
  KitSourceFolder source;
  const std::vector<std::vector<std::string>> cases{
      {"build", source.source()},
      {"build", source.source(), source.kit(), "--disk-size", "1.2"},
      {"build", source.source(), source.kit(), "--disk-size", "5000m"},
      {"build", source.source(), source.kit(), "--disk-size"},
      {"build", source.source() + "/missing", source.kit()},
      {"build", source.source(), source.kit(), "--fast"},
      {"pack"},
      {},
  };
  for (const std::vector<std::string>& arguments : cases) {
    const QrzkitRun run = runQrzkit(arguments);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("usage:"), std::string::npos) << run.output;
  }
  // Checked once after all cases, as none of them may leave anything behind.
  EXPECT_EQ(source.entries(), (std::set<std::string>{"programs", "source"}));
}

}  // namespace
}  // namespace qrz::kit::testing
