// qrzkit check on a kit built from the small source, sound and spoilt in
// one way after another, and qrzkit list of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/kit_source_folder.h"
#include "support/run_program.h"

namespace qrz::kit::testing {
namespace {

namespace fs = std::filesystem;

// Builds a sound kit before each test. Its helpers are public because the functions in kSpoilt are
// no members and reach the kit through them; the source itself stays protected.
class BuiltKit : public ::testing::Test {
 protected:
  // A fatal failure in here keeps the test's body from running. The disk size of 13k gives the two
  // disks that the rows below count on.
  void SetUp() override {
    const QrzkitRun run = runQrzkit({"build", source.source(), source.kit(), "--programs", source.programs(),
                                     "--disk-size", "13k"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
  }

 public:
  std::string file(const std::string& name) const { return source.kit() + "/" + name; }
  // Works on the script of the built kit, where sizes are already computed: it has prefs=1U and
  // NDISKS=2, not the source's prefs=U and NDISKS=7. `from` must be in it, otherwise replace
  // throws std::out_of_range.
  void replaceInScript(const std::string& from, const std::string& to) const {
    std::string script = test::readWholeFile(file("install.ins"));
    script.replace(script.find(from), from.size(), to);
    test::writeWholeFile(file("install.ins"), script);
  }

 protected:
  KitSourceFolder source;
};

// The ground for the spoilt kits: an untouched kit gives no output at all, so whatever they report
// comes from the spoiling.
TEST_F(BuiltKit, IsSound) {
  const QrzkitRun run = runQrzkit({"check", source.kit()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "");
}

// The first byte of a stream holds the top bits of its first code, a
// byte's: its lowest bit turns that byte into another, and the stream
// still yields its size. Only the checksum tells.
void flipFirstStreamBit(const std::string& disk) {
  std::string bytes = test::readWholeFile(disk);
  // The number of members is in bytes 4 and 5, low byte first. Without the casts to unsigned char,
  // a byte from 128 on could turn negative and spoil the sum.
  const auto count = static_cast<std::size_t>(static_cast<unsigned char>(bytes[4]) | (static_cast<unsigned char>(bytes[5]) << 8));
  // Six bytes of header and 26 for each member come before the first stream. With the three
  // members of disk 1 it starts at 6 + 78 = 84.
  const std::size_t firstStream = 6 + 26 * count;
  // The first code has 9 bits, high bit first, so this byte is the code without its lowest bit.
  // For 'A', code 65, it would be 0x20; flipped to 0x21, the code reads 67, which is 'C'.
  bytes[firstStream] = static_cast<char>(bytes[firstStream] ^ 0x01);
  test::writeWholeFile(disk, bytes);
}

struct SpoilCase {
  const char* name;
  // Runs after SetUp, on a kit already built, and changes its files in place.
  std::function<void(const BuiltKit&)> spoil;
  std::vector<std::string> lines;  // each must be among the problems
};

void PrintTo(const SpoilCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one from BuiltKit.
class Spoilt : public BuiltKit, public ::testing::WithParamInterface<SpoilCase> {};

TEST_P(Spoilt, HasItsProblemsNamed) {
  GetParam().spoil(*this);
  const QrzkitRun run = runQrzkit({"check", source.kit()});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  for (const std::string& line : GetParam().lines) {
    // Matches from "qrzkit: " to the line's end, so a row must give its problem in full. Further
    // problems in the output do no harm.
    EXPECT_NE(run.output.find("qrzkit: " + line + "\n"), std::string::npos) << line << " in\n" << run.output;
  }
}

// The 2000 equal bytes of M.FNT, last on disk 2, take about 63 codes of 9 bits, some 72 bytes.
// Cutting off 100 therefore removes its stream whole, hence "yields 0 bytes". Tag 55 is the letter
// U in hexadecimal. A missing program is named twice, once as a file of the kit and once as an
// entry of KIT.SUM.
const SpoilCase kSpoilt[] = {
    {"TruncatedDisk", [](const BuiltKit& k) { fs::resize_file(k.file("disk2.qrz"), fs::file_size(k.file("disk2.qrz")) - 100); },
     {"disk2.qrz: member M.FNT is damaged: its stream yields 0 bytes and ends badly, 2000 stored",
      "disk2.qrz does not match its checksum in KIT.SUM"}},
    {"BitFlippedMemberOfTheSameLength", [](const BuiltKit& k) { flipFirstStreamBit(k.file("disk1.qrz")); },
     {"disk1.qrz does not match its checksum in KIT.SUM"}},
    {"MissingLetter", [](const BuiltKit& k) { k.replaceInScript("data=40B", "data=40B\r\nextra=1X"); },
     {"[server] extra: no disk holds members of its letter X"}},
    {"TagWithoutKey", [](const BuiltKit& k) { k.replaceInScript("prefs=1U\r\n", ""); },
     {"disk2.qrz: members with the tag 55 (USER.PRF first) belong to no key of [server], [USER] or [FONTS]"}},
    {"WrongDiskCount", [](const BuiltKit& k) { k.replaceInScript("NDISKS=2", "NDISKS=3"); },
     {"disk3.qrz is missing: NDISKS is 3"}},
    {"TooFewDisksDeclared", [](const BuiltKit& k) { k.replaceInScript("NDISKS=2", "NDISKS=1"); },
     {"disk2.qrz lies beyond NDISKS=1: the kit holds 2 disks"}},
    {"SizeBelowTheFiles", [](const BuiltKit& k) { k.replaceInScript("data=40B", "data=2B"); },
     {"[server] data=2B: its files take 12 Kb, more than the 2 Kb given"}},
    {"ScriptSetupRefuses", [](const BuiltKit& k) { k.replaceInScript("NDISKS=2", "NDISKS=12"); },
     {"setup refuses install.ins: [setup] NDISKS must be a number of disks from 1 to 9"}},
    {"MissingProgram", [](const BuiltKit& k) { fs::remove(k.file("setup2.exe")); },
     {"setup2.exe is missing", "setup2.exe is listed in KIT.SUM but cannot be read"}},
    {"MissingSums", [](const BuiltKit& k) { fs::remove(k.file("KIT.SUM")); },
     {"KIT.SUM is missing: the disks cannot be verified"}},
    {"DiskNotListed",
     [](const BuiltKit& k) {
       std::string sums = test::readWholeFile(k.file("KIT.SUM"));
       // Drops the first line with its line end. That is the one for disk1.qrz, as KIT.SUM begins
       // with the disks.
       sums.erase(0, sums.find('\n') + 1);
       test::writeWholeFile(k.file("KIT.SUM"), sums);
     },
     {"disk1.qrz is not listed in KIT.SUM"}},
};

INSTANTIATE_TEST_SUITE_P(Kits, Spoilt, ::testing::ValuesIn(kSpoilt),
                         [](const ::testing::TestParamInfo<SpoilCase>& info) { return info.param.name; });

// Shows declared and actual size side by side: data keeps the 40 Kb its author gave while its
// files take 12. It is also the one part lying on two disks.
TEST_F(BuiltKit, ListsItsPartsAndMembers) {
  const QrzkitRun parts = runQrzkit({"list", source.kit()});
  ASSERT_EQ(parts.exitCode, 0) << parts.output;
  EXPECT_EQ(parts.output,
            "key              letter part       declared     actual  files  disks\n"
            "program          A      home           4 Kb       4 Kb      2  1\n"
            "data             B      home          40 Kb      12 Kb      2  1,2\n"
            "prefs            U      user           1 Kb       1 Kb      1  2\n"
            "misc             M      font set       2 Kb       2 Kb      1  2\n");
  const QrzkitRun members = runQrzkit({"list", "--files", source.kit()});
  ASSERT_EQ(members.exitCode, 0) << members.output;
  // 6000 is the size of the file as installed, not as packed. The time comes back to the second
  // because 6 is even.
  EXPECT_NE(members.output.find("disk2.qrz  DATA2.BIN    data (B)                   6000  2001-02-03 04:05:06\n"),
            std::string::npos)
      << members.output;
}

// 2 stands for a command line that cannot be used, against 1 for a kit with problems. /tmp exists,
// so in the last case it is the unknown option that is refused.
TEST(CheckCommandLine, RefusesWhatItCannotUseWithExitCode2) {
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"check"}, {"check", "/nonexistent/kit"}, {"list", "--all", "/tmp"}}) {
    EXPECT_EQ(runQrzkit(arguments).exitCode, 2) << arguments[0];
  }
}

}  // namespace
}  // namespace qrz::kit::testing
