// The listing modes and the archive checks, as a user of the command line
// sees them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/archive_builder.h"
#include "support/temp_folder.h"
#include "support/upqrz_run.h"

namespace qrz::test {
namespace {

// Compared in full after the banner, so a change of wording or spacing in the program's usage text
// has to be made here as well.
const std::string kUsage =
    "usage:  upqrz infile [spec] [-attr #] [-path path] [-dir[ectory]] [-attrlist]\n"
    "\n"
    "infile      archive to read.\n"
    "spec        file specification. (default = *.*)\n"
    "-attr #     attribute to match. (default = all)\n"
    "-path path  output file path.   (default = current)\n"
    "-dir        list archive directory.\n"
    "-directory  list archive directory with file offsets.\n"
    "-attrlist   list all attributes in the archive.\n";

class UnpackerListing : public testing::Test {
 protected:
  // These entries have no code streams, so their bases are stored as given; the tests here only
  // list. README.TXT and FONTS.DAT share attribute 1, which the filter tests build on.
  void SetUp() override {
    ArchiveBuilder()
        .add("README.TXT", 1234, 1, dosDate(1994, 3, 5), dosTime(13, 45, 30), 0x100)
        .add("SETUP.EXE", 70000, 2, dosDate(2001, 1, 2), dosTime(8, 0, 2), 0x200)
        .add("FONTS.DAT", 0, 1, dosDate(1999, 12, 31), dosTime(23, 59, 58), 0)
        .writeTo(folder.file("data.qrz"));
  }
  ProgramResult run(const std::vector<std::string>& arguments) {
    return runUpqrz(arguments, folder.path());
  }
  TempFolder folder;
};

TEST_F(UnpackerListing, DirListsEverySelectedEntry) {
  ProgramResult result = run({"data", "-dir"});
  EXPECT_EQ(result.exitCode, 0);
  // The year is printed as years since 1900 and does not wrap, so 2001 shows as 101. A size of
  // 70000 needs more than 16 bits.
  EXPECT_EQ(result.output, kBanner +
                               "README.TXT       1234 94/03/05 13:45:30 (01)\n"
                               "SETUP.EXE       70000 101/01/02  8:00:02 (02)\n"
                               "FONTS.DAT           0 99/12/31 23:59:58 (01)\n"
                               "\n");
}

// The base 0x200 appears as eight hexadecimal digits, and only with the long form of the option.
TEST_F(UnpackerListing, DirectoryAddsTheBase) {
  ProgramResult result = run({"DATA", "*.exe", "-directory"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output,
            kBanner + "SETUP.EXE       70000 101/01/02  8:00:02 (02) base=00000200\n\n");
}

TEST_F(UnpackerListing, AttrFilterAndPattern) {
  // Options may come before the archive name, start with a slash and be in upper case, and the
  // number may be hexadecimal. Attribute 1 leaves README.TXT and FONTS.DAT, and the pattern then
  // drops the second.
  ProgramResult result = run({"-attr", "0x01", "data.qrz", "/DIR", "*.TXT"});
  EXPECT_EQ(result.output, kBanner + "README.TXT       1234 94/03/05 13:45:30 (01)\n\n");
}

TEST_F(UnpackerListing, AttrListAndDirTogetherListOnly) {
  // Attribute 1 occurs twice in the archive but is listed once.
  EXPECT_EQ(run({"data", "-attrlist"}).output, kBanner + "Attribute list:\n 01 02\n");
  EXPECT_EQ(run({"data", "-attrlist", "-dir", "S*"}).output,
            kBanner + "SETUP.EXE       70000 101/01/02  8:00:02 (02)\n\n");
}

// An empty selection gives a message but still exit code 0, unlike the error cases.
TEST_F(UnpackerListing, NoMatchingFilesIsANormalEnd) {
  for (auto arguments : {std::vector<std::string>{"data", "*.none", "-dir"},
                         std::vector<std::string>{"data", "-attr", "7", "-attrlist"}}) {
    ProgramResult result = run(arguments);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, kBanner + "No matching files\n\n");
  }
}

TEST_F(UnpackerListing, UsageText) {
  // In turn: no arguments, one name too many, an option in mixed case, an option without its
  // value, and a bare slash.
  for (auto arguments : {std::vector<std::string>{}, std::vector<std::string>{"a", "b", "c"},
                         std::vector<std::string>{"data", "-Directory"},
                         std::vector<std::string>{"data", "-path"},
                         std::vector<std::string>{"data", "/"}}) {
    ProgramResult result = run(arguments);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, kBanner + kUsage);
  }
}

TEST_F(UnpackerListing, NameIsFoundWithoutRegardToCase) {
  // Empties the archive from SetUp, so opening it by mistake would give a read error instead of
  // the listing of Kit.1/Data.QRZ.
  writeWholeFile(folder.file("data.qrz"), "");
  std::filesystem::create_directories(folder.file("Kit.1"));
  ArchiveBuilder().add("A", 0).writeTo(folder.file("Kit.1/Data.QRZ"));
  // The dot in KIT.1 belongs to the folder, so DATA still counts as having no extension. A date
  // word of 0 prints as 80/00/00, since nothing corrects the month or day.
  ProgramResult result = run({"KIT.1\\DATA", "-dir"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, kBanner + "A                   0 80/00/00  0:00:00 (00)\n\n");
}

TEST_F(UnpackerListing, UnprintableNamesAreListedSafely) {
  // The escape and bell characters would act on a terminal, so each must come out as a question
  // mark; the printable characters between them stay.
  ArchiveBuilder().add("EVIL\x1b]0;X\x07", 1).writeTo(folder.file("evil.qrz"));
  ProgramResult result = run({"evil", "-dir"});
  EXPECT_EQ(result.output, kBanner + "EVIL?]0;X?          1 80/00/00  0:00:00 (00)\n\n");
}

TEST_F(UnpackerListing, MoreThan2520EntriesAreAllRead) {
  ArchiveBuilder big;
  // Only the last entry has attribute 9, so 09 in the list proves the directory was read to its
  // end. At 26 bytes each, 2520 entries take 65520 bytes, the most whole entries that fit in 64
  // KiB.
  for (int i = 0; i < 3000; ++i) big.add("M" + std::to_string(i), 1, i == 2999 ? 9 : 0);
  big.writeTo(folder.file("big.qrz"));
  ProgramResult result = run({"big", "-attrlist"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, kBanner + "Attribute list:\n 00 09\n");
}

TEST_F(UnpackerListing, ArchiveErrors) {
  // A header of 6 bytes, the signature and the count, then two records of 26 bytes. The prefixes
  // below cut it inside the signature, inside the count and in the last record.
  std::vector<std::uint8_t> good = ArchiveBuilder().add("A", 0).add("B", 0).bytes();
  auto prefix = [&](std::size_t n) {
    return std::string(good.begin(), good.begin() + static_cast<long>(n));
  };
  // Contents with NUL bytes are given an explicit length, since a plain literal would end at the
  // first one. The reversed signature comes with a count of 1 and a whole record, so only the
  // signature can be at fault.
  struct Case {
    std::string contents;
    std::string message;
  } cases[] = {
      {"", "Read error in 'x.qrz'"},
      {prefix(3), "Read error in 'x.qrz'"},
      {prefix(5), "Read error in 'x.qrz'"},
      {prefix(6 + 26 + 25), "Read error in 'x.qrz'"},  // directory one byte short
      {std::string("\x93\x27\x16\x28\x01\x00", 6) + std::string(26, '\0'),
       "Invalid signature in 'x.qrz'"},
      {"PK\x03\x04\x01\x00", "Invalid signature in 'x.qrz'"},
      {std::string("\x28\x16\x27\x93\x00\x00", 6), "No files in 'x.qrz'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    writeWholeFile(folder.file("x.qrz"), c.contents);
    ProgramResult result = run({"x", "-dir"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, kBanner + errorText(c.message));
  }
}

TEST_F(UnpackerListing, ANameThatIsNoFileCannotBeOpened) {
  std::filesystem::create_directories(folder.file("folder.qrz"));
  std::filesystem::create_directories(folder.file("Kit.D"));
  struct Case {
    std::string infile, message;
  } cases[] = {
      {"Missing", "Cannot open 'missing.qrz'"},
      {"folder", "Cannot open 'folder.qrz'"},  // a folder is no archive, as on DOS
      {"KIT.D", "Cannot open 'KIT.D'"},
  };
  // A name without an extension is reported in lower case with .qrz added, while one that has an
  // extension is reported as typed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.infile);
    ProgramResult result = run({c.infile, "-dir"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, kBanner + errorText(c.message));
  }
}

TEST_F(UnpackerListing, InvalidAttrValues) {
  // By C's number prefixes 08 is a malformed octal number. 256 is the first value too large for
  // the attribute byte, and 12abc must not pass as 12.
  for (const char* value : {"08", "-1", "256", "300", "12abc", "x", ""}) {
    SCOPED_TRACE(value);
    ProgramResult result = run({"data", "-attr", value, "-dir"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, kBanner + errorText("Invalid value after -attr"));
  }
}

}  // namespace
}  // namespace qrz::test
