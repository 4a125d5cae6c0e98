// Extraction as a user of the command line sees it, on archives made in the
// test; standard output is a pipe, so each member's name stands on a line.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/archive_builder.h"
#include "support/local_time.h"
#include "support/temp_folder.h"
#include "support/upqrz_run.h"

namespace qrz::test {
namespace {

namespace fs = std::filesystem;

// The whole length is copied, so zero bytes inside the text reach the stream too, and a negative
// char turns into its byte value: -23 becomes 233.
std::vector<std::uint8_t> bytesOf(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// When stat fails, the zeroed struct makes the result 0, the start of 1970, which matches none of
// the dates the tests expect.
std::time_t modificationTime(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mtime;
}

// Each test has a fresh folder that is also the program's current folder, so archive names,
// relative output paths and members extracted without -path all resolve there. A fileSizeLimit of
// -1 sets no limit on the run.
class UnpackerExtraction : public testing::Test {
 protected:
  ProgramResult run(const std::vector<std::string>& arguments, long fileSizeLimit = -1) {
    return runUpqrz(arguments, folder.path(), fileSizeLimit);
  }
  std::string contents(const std::string& name) { return readWholeFile(folder.file(name)); }
  bool exists(const std::string& name) { return fs::exists(folder.file(name)); }

  TempFolder folder;
};

TEST_F(UnpackerExtraction, MembersGetTheirBytesDateAndTime) {
  const std::string text = "Quorix/NT\r\nline two\r\n";
  std::string binary;
  // As 7 and 256 share no factor, every 256 bytes in a row hold each byte value once, among them
  // zero, CR, LF and 0x1A, which a text-mode write could alter.
  for (int i = 0; i < 3000; ++i) binary.push_back(static_cast<char>(i * 7 % 256));
  // The seconds are even because a DOS time counts them in twos, so 30, 2 and 58 come back
  // exactly. EMPTY.DAT has no stream: its file and its time must come from the directory entry
  // alone.
  ArchiveBuilder()
      .addWithStream("README.TXT", static_cast<std::uint32_t>(text.size()),
                     literalCodeStream(bytesOf(text)), 1, dosDate(1994, 3, 5), dosTime(13, 45, 30))
      .add("EMPTY.DAT", 0, 2, dosDate(2001, 1, 2), dosTime(8, 0, 2))
      .addWithStream("DATA.BIN", static_cast<std::uint32_t>(binary.size()),
                     literalCodeStream(bytesOf(binary)), 1, dosDate(2024, 2, 29), dosTime(23, 59, 58))
      .writeTo(folder.file("kit.qrz"));
  // The archive is asked for in upper case and without its extension, and kit.qrz must still be
  // found.
  ProgramResult result = run({"KIT"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, kBanner + "README.TXT\nEMPTY.DAT\nDATA.BIN\n\n");
  EXPECT_EQ(contents("README.TXT"), text);
  EXPECT_EQ(contents("DATA.BIN"), binary);
  EXPECT_TRUE(exists("EMPTY.DAT"));
  EXPECT_EQ(fs::file_size(folder.file("EMPTY.DAT")), 0u);
  EXPECT_EQ(modificationTime(folder.file("README.TXT")), localTime(1994, 3, 5, 13, 45, 30));
  EXPECT_EQ(modificationTime(folder.file("EMPTY.DAT")), localTime(2001, 1, 2, 8, 0, 2));
  EXPECT_EQ(modificationTime(folder.file("DATA.BIN")), localTime(2024, 2, 29, 23, 59, 58));
}

TEST_F(UnpackerExtraction, OutputPathWithAndWithoutSeparator) {
  ArchiveBuilder()
      .addWithStream("A.TXT", 1, literalCodeStream(bytesOf("a")))
      .writeTo(folder.file("kit.qrz"));
  fs::create_directories(folder.file("out1"));
  fs::create_directories(folder.file("out2"));
  // The separator is added when the value lacks one and not doubled when it ends in either kind.
  // The third run also replaces the A.TXT that the second one left in out2.
  EXPECT_EQ(run({"kit", "-path", "out1"}).exitCode, 0);
  EXPECT_EQ(run({"kit", "-path", "out2\\"}).exitCode, 0);
  EXPECT_EQ(run({"kit", "-path", folder.file("out2") + "/"}).exitCode, 0);
  EXPECT_EQ(contents("out1/A.TXT"), "a");
  EXPECT_EQ(contents("out2/A.TXT"), "a");
  // A backslash is an ordinary character in a file name here, so a path handed to the system
  // untranslated would create a file of this very name in the current folder.
  EXPECT_FALSE(exists("out1\\A.TXT"));
  // An empty value keeps the current folder.
  EXPECT_EQ(run({"kit", "-path", ""}).exitCode, 0);
  EXPECT_EQ(contents("A.TXT"), "a");
}

TEST_F(UnpackerExtraction, AttrAndPatternTogether) {
  ArchiveBuilder()
      .addWithStream("ONE.TXT", 1, literalCodeStream(bytesOf("1")), 5)
      .addWithStream("TWO.TXT", 1, literalCodeStream(bytesOf("2")), 6)
      .addWithStream("THREE.DAT", 1, literalCodeStream(bytesOf("3")), 5)
      .writeTo(folder.file("kit.qrz"));
  // Both filters must hold: TWO.TXT fits the pattern but has attribute 6, THREE.DAT has attribute
  // 5 but the wrong extension. The pattern ignores case, and members passed over are not listed.
  ProgramResult result = run({"kit", "*.txt", "-attr", "5"});
  EXPECT_EQ(result.output, kBanner + "ONE.TXT\n\n");
  EXPECT_TRUE(exists("ONE.TXT"));
  EXPECT_FALSE(exists("TWO.TXT"));
  EXPECT_FALSE(exists("THREE.DAT"));
}

TEST_F(UnpackerExtraction, DuplicateNamesExtractInDirectoryOrder) {
  ArchiveBuilder()
      .addWithStream("SAME", 5, literalCodeStream(bytesOf("first")))
      .addWithStream("SAME", 6, literalCodeStream(bytesOf("second")))
      .addWithStream("case", 4, literalCodeStream(bytesOf("case")))
      .addWithStream("CASE", 5, literalCodeStream(bytesOf("upper")))
      .writeTo(folder.file("kit.qrz"));
  // A later member replaces the file that an earlier one of the same run made, so SAME must end up
  // with the second contents.
  EXPECT_EQ(run({"kit"}).exitCode, 0);
  EXPECT_EQ(contents("SAME"), "second");
  // A name differing only in case is the same file, in its first spelling.
  EXPECT_EQ(contents("case"), "upper");
  EXPECT_EQ(folder.names(), (std::set<std::string>{"kit.qrz", "SAME", "case"}));
}

TEST_F(UnpackerExtraction, UnsafeNamesAreRefusedBeforeAnythingIsWritten) {
  fs::create_directories(folder.file("sub"));
  // The names are the empty one, the two folder references, paths with either separator, a drive
  // prefix, and bytes outside 0x20 to 0x7E.
  for (const char* name : {"", ".", "..", "../ESCAPE", "sub/X", "sub\\X", "C:X", "BELL\x07",
                           "DEL\x7f", "HIGH\xe9"}) {
    SCOPED_TRACE(name);
    ArchiveBuilder()
        .addWithStream("FIRST", 1, literalCodeStream(bytesOf("1")))
        .addWithStream(name, 1, literalCodeStream(bytesOf("x")))
        .writeTo(folder.file("kit.qrz"));
    ProgramResult result = run({"kit"});
    EXPECT_EQ(result.exitCode, 1);
    // FIRST is already listed when the bad name is met. The bad name is not echoed; the message
    // gives the archive's name instead.
    EXPECT_EQ(result.output, kBanner + "FIRST\n" + errorText("Invalid file name in 'kit.qrz'"));
    EXPECT_FALSE(exists("sub/X"));
    EXPECT_FALSE(fs::exists(folder.path() + "/../ESCAPE"));
  }
  // A directory iterator equals the end iterator when the folder holds nothing. One check after
  // the loop covers all rounds, since they share `sub`.
  EXPECT_EQ(fs::directory_iterator(folder.file("sub")), fs::directory_iterator());
}

TEST_F(UnpackerExtraction, StreamCutShortIsReportedNotPaddedWithFF) {
  std::vector<std::uint8_t> stream = literalCodeStream(bytesOf("abcdefghij"));
  stream.resize(stream.size() - 2);  // the end code is lost
  ArchiveBuilder().addWithStream("CUT.TXT", 10, stream).writeTo(folder.file("cut.qrz"));
  ProgramResult result = run({"cut"});
  // The end of the input must stay distinct from a byte FF, and the directory's size of 10 does
  // not stand in for the missing end code.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.output, kBanner + "CUT.TXT\n" + errorText("Unexpected end of 'cut.qrz'"));
}

TEST_F(UnpackerExtraction, BaseBeyondTheEndOfTheArchive) {
  // A seek far past the end of a regular file succeeds, so the fault shows at the first byte read:
  // the message is the one for an unexpected end, not for a seek error.
  ArchiveBuilder()
      .addWithStream("GOOD", 4, literalCodeStream(bytesOf("good")))
      .add("FAR", 4, 0, 0, 0, 0x7FFFFFF0)
      .writeTo(folder.file("far.qrz"));
  ProgramResult result = run({"far"});
  EXPECT_EQ(result.output, kBanner + "GOOD\nFAR\n" + errorText("Unexpected end of 'far.qrz'"));
  EXPECT_EQ(folder.names(), (std::set<std::string>{"far.qrz", "GOOD"}));  // nothing of FAR
}

TEST_F(UnpackerExtraction, ExpansionOverflowNamesTheOutputFile) {
  // Strings of 2, 3, ... bytes, until one would need 4001 bytes of the stack.
  ArchiveBuilder()
      .addWithStream("RUN", growingRunSize(4000), growingRunStream(4000))
      .writeTo(folder.file("run.qrz"));
  fs::create_directories(folder.file("out"));
  ProgramResult result = run({"run", "-path", "out"});
  EXPECT_EQ(result.exitCode, 1);
  // Messages join the output folder and the name with a backslash, although the file itself would
  // lie at out/RUN.
  EXPECT_EQ(result.output, kBanner + "RUN\n" + errorText("Expansion overflow in 'out\\RUN'"));

  // The longest string is now 4000 bytes.
  ArchiveBuilder()
      .addWithStream("RUN", growingRunSize(3999), growingRunStream(3999))
      .writeTo(folder.file("run.qrz"));
  result = run({"run"});
  EXPECT_EQ(result.exitCode, 0);
  const std::string expanded = contents("RUN");
  // The first code yields 1 byte and the strings after it 2 + 3 + ... + 4000 = 8002000 - 1 bytes,
  // so the file has 8002000 in all.
  EXPECT_EQ(expanded.size(), 1u + (4000u * 4001u / 2 - 1));
  EXPECT_EQ(expanded.find_first_not_of('a'), std::string::npos);
}

// A stream that yields more or fewer bytes than the directory stores is
// damaged, whatever bytes it yields; each way, and a stream of many
// batches that passes its size at once, ends with both counts.
TEST_F(UnpackerExtraction, AStreamThatYieldsAnotherSizeIsAnError) {
  // In the last case two rounds of 8002000 bytes make 16004000. The message gives that full count,
  // so counting must go on after the stored 1000 is passed.
  const struct {
    const char* label;
    std::uint32_t size;
    std::vector<std::uint8_t> stream;
    const char* message;
  } cases[] = {
      {"one byte more", 2, literalCodeStream(bytesOf("abc")),
       "Size error in 'out\\A.TXT': 3 bytes expanded, 2 stored"},
      {"one byte fewer", 4, literalCodeStream(bytesOf("abc")),
       "Size error in 'out\\A.TXT': 3 bytes expanded, 4 stored"},
      {"many batches more", 1000, growingRunStream(3999, 2),
       "Size error in 'out\\A.TXT': 16004000 bytes expanded, 1000 stored"},
  };
  fs::create_directories(folder.file("out"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ArchiveBuilder().addWithStream("A.TXT", c.size, c.stream).writeTo(folder.file("size.qrz"));
    ProgramResult result = run({"size", "-path", "out"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, kBanner + "A.TXT\n" + errorText(c.message));
    EXPECT_FALSE(exists("out/A.TXT"));
    EXPECT_TRUE(fs::is_empty(folder.file("out")));
  }
}

// The output folder is not created on demand. The member's name is listed before its file is
// opened, so it precedes the error.
TEST_F(UnpackerExtraction, CannotCreateNamesTheOutputFile) {
  ArchiveBuilder().addWithStream("A", 1, literalCodeStream(bytesOf("a"))).writeTo(folder.file("k.qrz"));
  ProgramResult result = run({"k", "-path", "missing/folder"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.output, kBanner + "A\n" + errorText("Cannot create 'missing/folder\\A'"));
}

TEST_F(UnpackerExtraction, WriteErrorDeletesThePartialFile) {
  std::string big(200000, 'z');
  for (std::size_t i = 0; i < big.size(); i += 3) big[i] = static_cast<char>('a' + i % 26);
  ArchiveBuilder()
      .addWithStream("SMALL", 3, literalCodeStream(bytesOf("abc")))
      .addWithStream("BIG", static_cast<std::uint32_t>(big.size()), literalCodeStream(bytesOf(big)))
      .writeTo(folder.file("w.qrz"));
  // The limit binds the program's run, not the test's own writing of the archive. SMALL fits under
  // it, while BIG's 200000 bytes hit it about halfway, as on a disk that fills up.
  ProgramResult result = run({"w"}, 100000);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.output, kBanner + "SMALL\nBIG\n" + errorText("Write error in 'BIG'"));
  EXPECT_FALSE(exists("BIG"));
  EXPECT_EQ(contents("SMALL"), "abc");
  // The exact set shows that a failure keeps the members finished before it and leaves no
  // temporary file either.
  EXPECT_EQ(folder.names(), (std::set<std::string>{"w.qrz", "SMALL"}));
}

TEST_F(UnpackerExtraction, SeekErrorOnAnArchiveThatCannotSeek) {
  std::vector<std::uint8_t> archive =
      ArchiveBuilder().addWithStream("A", 1, literalCodeStream(bytesOf("a"))).bytes();
  const std::string fifo = folder.file("pipe.qrz");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a fifo blocks until its other end is opened too, so the writer needs a thread of its
  // own while the program runs.
  std::thread writer([&] {
    int fd = ::open(fifo.c_str(), O_WRONLY);
    if (fd >= 0) {
      if (::write(fd, archive.data(), archive.size()) < 0) {
      }
      ::close(fd);
    }
  });
  ProgramResult result = run({"pipe.qrz"});
  writer.join();
  EXPECT_EQ(result.exitCode, 1);
  // A listed means that the header and directory were read in sequence from the pipe; moving to
  // the member's stream is what fails.
  EXPECT_EQ(result.output, kBanner + "A\n" + errorText("Seek error in 'pipe.qrz'"));
}

}  // namespace
}  // namespace qrz::test
