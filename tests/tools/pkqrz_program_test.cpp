// pkqrz as a user runs it: archives it makes (read back with the expander),
// the refusals (exit code 1, a reason, no archive and no temporary file
// left behind), -attr per group of files, and the verdicts of -t.
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "archive_format.h"
#include "archive_writer.h"
#include "expander.h"
#include "support/local_time.h"
#include "support/run_program.h"
#include "support/test_data.h"

namespace qrz {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The built program itself is run as a process of its own, so the tests see exit codes and
// messages just as a user does.
const char* const kPkqrz = PKQRZ_BINARY;

// A folder of its own for one test, removed with its contents at the end of the scope. Pass it by
// reference: the destructor of a copy would delete the folder while the original is still in use.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    // A writable array and not a pointer to a literal, because mkdtemp replaces the X characters
    // in place.
    char pattern[] = "/tmp/pkqrz_test_XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (made) path_ = made;
  }
  ~TemporaryFolder() {
    // Removal is recursive because one of the refusals creates a subfolder. If mkdtemp failed, the
    // path is empty and nothing is removed.
    if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  // The names in the folder as a sorted set. Comparing the whole set also finds a leftover
  // temporary file whose name the test does not know, which a check for single files would miss.
  std::set<std::string> names() const {
    std::set<std::string> result;
    if (DIR* dir = ::opendir(path_.c_str())) {
      while (dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") result.insert(name);
      }
      ::closedir(dir);
    }
    return result;
  }

 private:
  std::string path_;
};

// Replaces an existing file. Empty bytes still create the file, with length zero, which the tests
// of empty members need.
void writeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives empty bytes, not a failure, so callers notice a missing file
// by the size or the contents.
Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool exists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0;
}

using test::localTime;

void setModificationTime(const std::string& path, std::time_t when) {
  // utimes takes the access time first and the modification time second; both get the same value,
  // with no microseconds.
  const timeval times[2] = {{when, 0}, {when, 0}};
  // A fatal assertion in a helper returns from this helper only. The failure is recorded, but the
  // calling test goes on.
  ASSERT_EQ(::utimes(path.c_str(), times), 0) << path;
}

test::ProgramResult pkqrz(const std::vector<std::string>& arguments,
                          const std::string& workingFolder = {}) {
  test::ProgramOptions options{workingFolder};
  // Messages may go to standard output or to the error output. Joined, both are found in
  // run.output, the only text the tests search.
  options.joinErrors = true;
  return test::runProgram(kPkqrz, arguments, options);
}

// An archive as read back: the directory decoded, and the whole file, into which the base of an
// entry points.
struct ReadArchive {
  std::vector<ArchiveEntry> entries;
  Bytes bytes;
};

ReadArchive readArchive(const std::string& path) {
  ReadArchive archive;
  archive.bytes = readFile(path);
  // A file too short for the header or without the signature yields no entries, so the tests that
  // check the number of entries fail there and do not read past the end.
  if (archive.bytes.size() < kHeaderSize || !hasSignature(archive.bytes.data())) return archive;
  const std::size_t count = readLe16(archive.bytes.data() + 4);
  // The count in the header is not relied on: the loop also ends at the first entry that does not
  // lie wholly within the file.
  for (std::size_t i = 0; i < count && kHeaderSize + (i + 1) * kEntrySize <= archive.bytes.size(); ++i) {
    archive.entries.push_back(decodeEntry(archive.bytes.data() + kHeaderSize + i * kEntrySize));
  }
  return archive;
}

// Expands one member from its base on. The input is limited only by the end of the file, not by
// the start of the next member, so the stream must bring its own end code. The result is left
// untouched if the tables cannot be reserved, which is why callers set it to 99 beforehand.
Bytes expandMember(const ReadArchive& archive, const ArchiveEntry& entry, int& result) {
  ExpansionTables tables;
  Bytes output;
  if (!reserveExpansionTables(tables, true)) return output;
  std::size_t at = entry.base;
  result = expandStream(
      tables, [&]() -> int { return at < archive.bytes.size() ? archive.bytes[at++] : -1; },
      [&](std::uint8_t b) { output.push_back(b); });
  releaseExpansionTables(tables);
  return output;
}

TEST(PkqrzProgram, StoresFilesInOrderWithTheAttributeOfTheirGroup) {
  TemporaryFolder folder;
  const Bytes text = test::syntheticText(50000, 1);
  const Bytes noise = test::randomBytes(30000, 2);
  const Bytes runs = test::byteRuns(70000, 500, 3);
  writeFile(folder / "A.TXT", text);
  writeFile(folder / "B.BIN", noise);
  writeFile(folder / "EMPTY.DAT", {});
  writeFile(folder / "C.RUN", runs);
  const std::string archivePath = folder / "kit.qrz";
  // An -attr applies to the files after it until the next one, and the option is recognised in
  // upper case too. A.TXT comes before the first and keeps 0, B.BIN and EMPTY.DAT get 0x10, and
  // C.RUN gets 7.
  const test::ProgramResult run = pkqrz({archivePath, folder / "A.TXT", "-attr", "0x10",
                                         folder / "B.BIN", folder / "EMPTY.DAT", "-ATTR", "7",
                                         folder / "C.RUN"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const ReadArchive archive = readArchive(archivePath);
  ASSERT_EQ(archive.entries.size(), 4u);
  const char* const names[] = {"A.TXT", "B.BIN", "EMPTY.DAT", "C.RUN"};
  const std::uint8_t attributes[] = {0, 0x10, 0x10, 7};
  // A null pointer stands for the member without contents. Its size is checked, but nothing is
  // expanded for it.
  const Bytes* const contents[] = {&text, &noise, nullptr, &runs};
  for (std::size_t i = 0; i < 4; ++i) {
    const ArchiveEntry& entry = archive.entries[i];
    EXPECT_STREQ(entry.name, names[i]);
    EXPECT_EQ(entry.attribute, attributes[i]) << names[i];
    if (!contents[i]) {
      EXPECT_EQ(entry.size, 0u);
      continue;
    }
    EXPECT_EQ(entry.size, contents[i]->size());
    int result = 99;
    EXPECT_EQ(expandMember(archive, entry, result), *contents[i]) << names[i];
    EXPECT_EQ(result, kExpandDone);
  }
  // Streams follow the directory back to back, in order; the empty member has none.
  EXPECT_EQ(archive.entries[0].base, kHeaderSize + 4 * kEntrySize);
  // The empty member, entry 2, is left out of this chain, as it has no stream whose position could
  // be compared.
  EXPECT_LT(archive.entries[0].base, archive.entries[1].base);
  EXPECT_LT(archive.entries[1].base, archive.entries[3].base);
  // The archive is the only new name, so a successful run leaves no temporary file behind either.
  EXPECT_EQ(folder.names(), (std::set<std::string>{"A.TXT", "B.BIN", "EMPTY.DAT", "C.RUN", "kit.qrz"}));
}

TEST(PkqrzProgram, TightOptionPacksNoLargerAndAsSoundly) {
  TemporaryFolder folder;
  const Bytes text = test::syntheticText(200000, 4);
  writeFile(folder / "A.TXT", text);
  ASSERT_EQ(pkqrz({folder / "quick.qrz", folder / "A.TXT"}).exitCode, 0);
  // The option comes before the archive name here. Both archives are made from the same file, so
  // their sizes can be compared directly.
  const test::ProgramResult run = pkqrz({"-9", folder / "tight.qrz", folder / "A.TXT"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const ReadArchive quick = readArchive(folder / "quick.qrz");
  const ReadArchive tight = readArchive(folder / "tight.qrz");
  ASSERT_EQ(tight.entries.size(), 1u);
  // Equal size is allowed: the option promises no gain, only that nothing gets larger.
  EXPECT_LE(tight.bytes.size(), quick.bytes.size());
  int result = 99;
  EXPECT_EQ(expandMember(tight, tight.entries[0], result), text);
  EXPECT_EQ(result, kExpandDone);
}

TEST(PkqrzProgram, ZeroLengthFileHasNoStream) {
  TemporaryFolder folder;
  writeFile(folder / "EMPTY.DAT", {});
  ASSERT_EQ(pkqrz({folder / "one.qrz", folder / "EMPTY.DAT"}).exitCode, 0);
  const ReadArchive archive = readArchive(folder / "one.qrz");
  EXPECT_EQ(archive.bytes.size(), kHeaderSize + kEntrySize);  // 32 bytes: nothing after the directory
  ASSERT_EQ(archive.entries.size(), 1u);
  EXPECT_EQ(archive.entries[0].size, 0u);
  // The checker must accept a member without a stream as well, and not look for an end code that
  // is not there.
  const test::ProgramResult verdict = pkqrz({"-t", folder / "one.qrz"});
  EXPECT_EQ(verdict.exitCode, 0) << verdict.output;
}

TEST(PkqrzProgram, TimeAndDateAreTheModificationTimeInLocalDosForm) {
  TemporaryFolder folder;
  writeFile(folder / "T.TXT", {'t'});
  setModificationTime(folder / "T.TXT", localTime(2001, 2, 3, 4, 5, 7));  // odd second
  writeFile(folder / "U.TXT", {'u'});
  // The last moment the form can express: the year is kept in seven bits counted from 1980, and
  // 1980 + 127 = 2107.
  setModificationTime(folder / "U.TXT", localTime(2107, 12, 31, 23, 59, 58));
  ASSERT_EQ(pkqrz({folder / "t.qrz", folder / "T.TXT", folder / "U.TXT"}).exitCode, 0);
  const ReadArchive archive = readArchive(folder / "t.qrz");
  ASSERT_EQ(archive.entries.size(), 2u);
  // Year less 1980 from bit 9 up, month from bit 5, day below: 2001 gives 21.
  EXPECT_EQ(archive.entries[0].date, (21 << 9) | (2 << 5) | 3);
  EXPECT_EQ(archive.entries[0].time, (4 << 11) | (5 << 5) | 3);  // 7 s in two-second steps
  EXPECT_EQ(archive.entries[1].date, (127 << 9) | (12 << 5) | 31);
  // Hours from bit 11, minutes from bit 5, and seconds halved: 58 becomes 29.
  EXPECT_EQ(archive.entries[1].time, (23 << 11) | (59 << 5) | 29);
}

TEST(PkqrzProgram, NameOfTwelveCharactersIsStored) {
  TemporaryFolder folder;
  // Eight letters, a dot and three more make 12, the longest name accepted; the refusals below try
  // one of 13.
  writeFile(folder / "ABCDEFGH.TXT", {'x'});
  ASSERT_EQ(pkqrz({folder / "n.qrz", folder / "ABCDEFGH.TXT"}).exitCode, 0);
  EXPECT_STREQ(readArchive(folder / "n.qrz").entries.at(0).name, "ABCDEFGH.TXT");
}

TEST(PkqrzProgram, AttributeValuesUseTheAutomaticBase) {
  TemporaryFolder folder;
  writeFile(folder / "F", {'f'});
  // The prefix decides the base: 0x means hexadecimal and a leading 0 octal, so "017" is 1 * 8 + 7
  // = 15. The value must fit in one byte, so 255 passes and 256 does not. A prefix without digits
  // and an empty text are no numbers.
  const struct {
    const char* text;
    int expected;  // -1: refused
  } cases[] = {{"0", 0}, {"255", 255}, {"0xff", 255}, {"017", 15}, {"256", -1}, {"-1", -1},
               {"abc", -1}, {"0x", -1}, {"", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("-attr '") + c.text + "'");
    // The archive of the previous case is deleted first. Otherwise a refused value would seem to
    // have written one, since a refusal keeps an earlier archive.
    const std::string archivePath = folder / "a.qrz";
    ::unlink(archivePath.c_str());
    const test::ProgramResult run = pkqrz({archivePath, "-attr", c.text, folder / "F"});
    if (c.expected < 0) {
      EXPECT_EQ(run.exitCode, 1);
      // The message has to name the option, so that the user can tell which argument was wrong.
      EXPECT_NE(run.output.find("-attr"), std::string::npos) << run.output;
      EXPECT_FALSE(exists(archivePath));
    } else {
      ASSERT_EQ(run.exitCode, 0) << run.output;
      // at(0) throws when the archive has no entry, which fails the test instead of reading beyond
      // the vector.
      EXPECT_EQ(readArchive(archivePath).entries.at(0).attribute, c.expected);
    }
  }
}

// Asked for, the usage goes to standard output with 0; after a command
// line it cannot take, to standard error with 1.
TEST(PkqrzProgram, HelpOnStandardOutputAndAnUnknownOptionOnStandardError) {
  for (const char* asked : {"--help", "-h"}) {
    const test::ProgramResult help = test::runProgram(kPkqrz, {asked});
    EXPECT_EQ(help.exitCode, 0) << asked;
    EXPECT_EQ(help.output.rfind("usage:  pkqrz", 0), 0u) << help.output;
  }
  const test::ProgramResult bad = test::runProgram(kPkqrz, {"--bogus"});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_EQ(bad.output, "") << "nothing on standard output";
}

TEST(PkqrzProgram, UsageWithoutFiles) {
  EXPECT_EQ(pkqrz({}).exitCode, 1);
  EXPECT_EQ(pkqrz({"/tmp/x.qrz"}).exitCode, 1);
  // An option and its value do not count as a file, so this is still a call without input.
  const test::ProgramResult run = pkqrz({"/tmp/x.qrz", "-attr", "3"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("usage"), std::string::npos);
}

// One refusal: the files made by `prepare`, the arguments after the archive
// name, and a piece of the expected message.
struct Refusal {
  const char* label;
  // Both steps are functions, not ready values, because the paths depend on a folder that is
  // created anew for each refusal.
  void (*prepare)(const TemporaryFolder&);
  std::vector<std::string> (*arguments)(const TemporaryFolder&);
  const char* message;
};

// A sound file that the cases name before the refused one, so the program already has an
// acceptable member when it meets the reason to refuse.
void makeGood(const TemporaryFolder& f) { writeFile(f / "GOOD.TXT", test::syntheticText(5000, 4)); }

// To add a refusal, add a row; the test below needs no change. In the literals with a control byte
// the string is split before "B", which would otherwise be read as a further hex digit.
const Refusal kRefusals[] = {
    {"name longer than 12", [](const TemporaryFolder& f) { makeGood(f); writeFile(f / "ABCDEFGHI.TXT", {'x'}); },
     [](const TemporaryFolder& f) { return std::vector<std::string>{f / "GOOD.TXT", f / "ABCDEFGHI.TXT"}; },
     "longer than 12"},
    {"name with a colon", [](const TemporaryFolder& f) { makeGood(f); writeFile(f / "A:B", {'x'}); },
     [](const TemporaryFolder& f) { return std::vector<std::string>{f / "GOOD.TXT", f / "A:B"}; },
     "holds '/', '\\' or ':'"},
    {"name with a backslash", [](const TemporaryFolder& f) { makeGood(f); writeFile(f / "A\\B", {'x'}); },
     [](const TemporaryFolder& f) { return std::vector<std::string>{f / "GOOD.TXT", f / "A\\B"}; },
     "holds '/', '\\' or ':'"},
    {"name with a control byte", [](const TemporaryFolder& f) { makeGood(f); writeFile(f / "A\x01" "B", {'x'}); },
     [](const TemporaryFolder& f) { return std::vector<std::string>{f / "GOOD.TXT", f / "A\x01" "B"}; },
     "non-printable"},
    {"name with a byte above 7E", [](const TemporaryFolder& f) { makeGood(f); writeFile(f / "\xC4.TXT", {'x'}); },
     [](const TemporaryFolder& f) { return std::vector<std::string>{f / "GOOD.TXT", f / "\xC4.TXT"}; },
     "non-printable"},
    {"path ending in a slash", [](const TemporaryFolder& f) { makeGood(f); },
     [](const TemporaryFolder& f) { return std::vector<std::string>{f / "GOOD.TXT", f.path() + "/"}; },
     "no file name"},
    {"more members than the directory holds", [](const TemporaryFolder& f) { makeGood(f); },
     // Relative names (the program runs in the folder), to stay within the
     // system's limit on the length of a command line.
     [](const TemporaryFolder&) { return std::vector<std::string>(65536, "GOOD.TXT"); },
     "at most 65535"},
    {"modified before 1980",
     [](const TemporaryFolder& f) {
       makeGood(f);
       writeFile(f / "OLD.TXT", {'x'});
       // Two seconds before 1980 begins, which is one step of the two-second clock too early.
       setModificationTime(f / "OLD.TXT", localTime(1979, 12, 31, 23, 59, 58));
     },
     [](const TemporaryFolder& f) { return std::vector<std::string>{f / "GOOD.TXT", f / "OLD.TXT"}; },
     "before 1980 or after 2107"},
    {"modified after 2107",
     [](const TemporaryFolder& f) {
       makeGood(f);
       writeFile(f / "NEW.TXT", {'x'});
       // The first second after the last year that seven bits can hold.
       setModificationTime(f / "NEW.TXT", localTime(2108, 1, 1, 0, 0, 0));
     },
     [](const TemporaryFolder& f) { return std::vector<std::string>{f / "GOOD.TXT", f / "NEW.TXT"}; },
     "before 1980 or after 2107"},
    {"file of 4 GiB",
     [](const TemporaryFolder& f) {
       makeGood(f);
       const int fd = ::open((f / "HUGE.BIN").c_str(), O_CREAT | O_WRONLY, 0644);
       ASSERT_GE(fd, 0);
       // 4294967296 is 2 to the 32nd, one more than the largest size that 32 bits can hold.
       ASSERT_EQ(::ftruncate(fd, 4294967296LL), 0);  // sparse: no blocks written
       ::close(fd);
     },
     [](const TemporaryFolder& f) { return std::vector<std::string>{f / "GOOD.TXT", f / "HUGE.BIN"}; },
     "larger than 4 GiB - 1"},
    {"missing input", [](const TemporaryFolder& f) { makeGood(f); },
     [](const TemporaryFolder& f) { return std::vector<std::string>{f / "GOOD.TXT", f / "GONE.TXT"}; },
     "cannot read"},
    {"folder as input",
     [](const TemporaryFolder& f) {
       makeGood(f);
       ::mkdir((f / "SUB").c_str(), 0755);
     },
     [](const TemporaryFolder& f) { return std::vector<std::string>{f / "GOOD.TXT", f / "SUB"}; },
     "cannot read"},
};

TEST(PkqrzProgram, RefusalsLeaveNoArchiveBehind) {
  for (const Refusal& refusal : kRefusals) {
    SCOPED_TRACE(refusal.label);
    TemporaryFolder folder;
    refusal.prepare(folder);
    // Taken after prepare and before the run, so the set holds the input files, and any name the
    // program adds shows up as a difference.
    const std::set<std::string> before = folder.names();
    std::vector<std::string> arguments{folder / "kit.qrz"};
    const std::vector<std::string> files = refusal.arguments(folder);
    arguments.insert(arguments.end(), files.begin(), files.end());
    // The program runs inside the folder, because the case with 65536 members uses relative names.
    const test::ProgramResult run = pkqrz(arguments, folder.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(refusal.message), std::string::npos) << run.output;
    // Checked beside the reason itself: the user must also learn that the good files were not
    // packed on their own.
    EXPECT_NE(run.output.find("no archive written"), std::string::npos) << run.output;
    EXPECT_EQ(folder.names(), before);  // neither the archive nor a temporary file
  }
}

TEST(PkqrzProgram, RefusalKeepsAnEarlierArchiveUntouched) {
  TemporaryFolder folder;
  makeGood(folder);
  ASSERT_EQ(pkqrz({folder / "kit.qrz", folder / "GOOD.TXT"}).exitCode, 0);
  // The contents are kept, not just the name, since an archive that was overwritten or cut would
  // still be there under its name.
  const Bytes earlier = readFile(folder / "kit.qrz");
  EXPECT_EQ(pkqrz({folder / "kit.qrz", folder / "GOOD.TXT", folder / "GONE.TXT"}).exitCode, 1);
  EXPECT_EQ(readFile(folder / "kit.qrz"), earlier);
  EXPECT_EQ(folder.names(), (std::set<std::string>{"GOOD.TXT", "kit.qrz"}));
}

// Ended by a signal while it packs (on several threads): the signal is
// its end, as its parent sees it, and neither the temporary archive nor a
// change to an earlier archive is left.
TEST(PkqrzProgram, AnInterruptLeavesNoTemporaryArchive) {
  TemporaryFolder folder;
  makeGood(folder);
  writeFile(folder / "NOISE.BIN", test::randomBytes(8 << 20, 7));  // two parts of 4 MB
  ASSERT_EQ(pkqrz({folder / "kit.qrz", folder / "GOOD.TXT"}).exitCode, 0);
  const Bytes earlier = readFile(folder / "kit.qrz");
  const std::set<std::string> before = folder.names();
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    bool sent = false;
    auto writing = [&] { return folder.names().size() > before.size(); };
    const test::ProgramResult run = test::runAndInterrupt(
        kPkqrz, {folder / "kit.qrz", folder / "NOISE.BIN", folder / "GOOD.TXT"}, {}, writing, signal, sent);
    ASSERT_TRUE(sent) << "pkqrz ended before its temporary archive was seen";
    EXPECT_EQ(run.signal, signal);
    EXPECT_EQ(folder.names(), before);
    EXPECT_EQ(readFile(folder / "kit.qrz"), earlier);
  }
}

// Text, then noise: three parts of 4 MB, one boundary within the text and
// one where the text gives way to the noise.
Bytes largeMixedInput() {
  return test::joined({test::syntheticText(6 << 20, 8), test::randomBytes(3 << 20, 9)});
}

// Writes past `fileSizeLimit` bytes fail, at the directory, in the large
// member's first part, some parts on, or in its last bytes: each leaves
// no archive, temporary or changed.
TEST(PkqrzProgram, AFailingWriteLeavesNoArchive) {
  TemporaryFolder folder;
  makeGood(folder);
  writeFile(folder / "LARGE.DAT", largeMixedInput());
  const std::vector<std::string> arguments{folder / "kit.qrz", folder / "LARGE.DAT", folder / "GOOD.TXT"};
  ASSERT_EQ(pkqrz(arguments).exitCode, 0);
  const long whole = static_cast<long>(readFile(folder / "kit.qrz").size());
  ASSERT_GT(whole, 3L << 20);
  ASSERT_EQ(pkqrz({folder / "kit.qrz", folder / "GOOD.TXT"}).exitCode, 0);
  const Bytes earlier = readFile(folder / "kit.qrz");
  const std::set<std::string> before = folder.names();
  for (long limit : {0L, 100L, 1L << 20, 3L << 20, whole - 1}) {
    SCOPED_TRACE("writes fail past " + std::to_string(limit) + " bytes");
    test::ProgramOptions options;
    options.joinErrors = true;
    options.fileSizeLimit = limit;
    const test::ProgramResult run = test::runProgram(kPkqrz, arguments, options);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("cannot write"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("no archive written"), std::string::npos) << run.output;
    EXPECT_EQ(folder.names(), before);
    EXPECT_EQ(readFile(folder / "kit.qrz"), earlier);
  }
}

// Held to the first `cores` cores it may run on (all of them when there
// are fewer), as a child started meanwhile is.
class HeldToCores {
 public:
  explicit HeldToCores(int cores) {
    ok_ = ::sched_getaffinity(0, sizeof before_, &before_) == 0;
    cpu_set_t held;
    CPU_ZERO(&held);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu) {
      if (CPU_ISSET(cpu, &before_)) {
        CPU_SET(cpu, &held);
        ++taken;
      }
    }
    ok_ = ok_ && ::sched_setaffinity(0, sizeof held, &held) == 0;
  }
  ~HeldToCores() { ::sched_setaffinity(0, sizeof before_, &before_); }
  bool ok() const { return ok_; }

 private:
  cpu_set_t before_;
  bool ok_ = false;
};

// The threads and the window of parts follow the cores pkqrz may use: the
// archive is the same byte for byte on one, two, three or all of them.
TEST(PkqrzProgram, TheSameArchiveWhateverTheCores) {
  TemporaryFolder folder;
  makeGood(folder);
  writeFile(folder / "LARGE.DAT", largeMixedInput());
  const std::vector<std::string> arguments{folder / "kit.qrz", folder / "GOOD.TXT", folder / "LARGE.DAT",
                                           folder / "GOOD.TXT"};
  ASSERT_EQ(pkqrz(arguments).exitCode, 0);
  const Bytes onAll = readFile(folder / "kit.qrz");
  ASSERT_EQ(readArchive(folder / "kit.qrz").entries.size(), 3u);
  for (int cores : {1, 2, 3}) {
    SCOPED_TRACE(std::to_string(cores) + " cores");
    Bytes held;
    {
      HeldToCores hold(cores);
      ASSERT_TRUE(hold.ok());
      ASSERT_EQ(pkqrz(arguments).exitCode, 0);
      held = readFile(folder / "kit.qrz");
    }
    EXPECT_TRUE(held == onAll);
  }
}

// A large input in parts, through the window of parts: stored whole, and
// with standard error no terminal, not a word of progress.
TEST(PkqrzProgram, LargeInputPackedInPartsWithoutAWordOffATerminal) {
  TemporaryFolder folder;
  const Bytes large = largeMixedInput();
  writeFile(folder / "LARGE.DAT", large);
  makeGood(folder);
  const test::ProgramResult run = pkqrz({folder / "kit.qrz", folder / "LARGE.DAT", folder / "GOOD.TXT"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "");
  const ReadArchive archive = readArchive(folder / "kit.qrz");
  ASSERT_EQ(archive.entries.size(), 2u);
  EXPECT_EQ(archive.entries[0].size, large.size());
  int result = 99;
  EXPECT_TRUE(expandMember(archive, archive.entries[0], result) == large);
  EXPECT_EQ(result, kExpandDone);
  EXPECT_EQ(expandMember(archive, archive.entries[1], result), test::syntheticText(5000, 4));
}

TEST(PkqrzProgram, WriterRefusesInTheLibraryToo) {
  // No value means the name is accepted; otherwise the optional holds the objection. The names
  // tried are one of 10 characters, one of 13 and an empty one.
  EXPECT_TRUE(pk::checkMemberName("README.TXT") == std::nullopt);
  EXPECT_TRUE(pk::checkMemberName("ABCDEFGHIJKLM").has_value());
  EXPECT_TRUE(pk::checkMemberName("").has_value());
  EXPECT_FALSE(pk::dosStampFromHostTime(localTime(1979, 12, 31, 12, 0, 0)).has_value());
  EXPECT_TRUE(pk::dosStampFromHostTime(localTime(1980, 1, 1, 12, 0, 0)).has_value());
}

// Starts each test with a sound archive of three members in a folder of its own. The tests change
// a copy of bytes_, write it back with rewrite, and ask -t for its verdict.
class PkqrzTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFile(folder_ / "A.TXT", test::syntheticText(40000, 5));
    writeFile(folder_ / "B.BIN", test::randomBytes(20000, 6));
    writeFile(folder_ / "E.DAT", {});
    // The order matters: the empty member is entry 1, between two with streams, and B.BIN comes
    // last, so cutting the end of the file hits B.BIN alone. If packing fails, GoogleTest skips
    // the test body.
    ASSERT_EQ(pkqrz({path(), folder_ / "A.TXT", folder_ / "E.DAT", folder_ / "B.BIN"}).exitCode, 0);
    bytes_ = readFile(path());
    entries_ = readArchive(path()).entries;
  }
  std::string path() const { return folder_ / "kit.qrz"; }
  void rewrite(const Bytes& bytes) { writeFile(path(), bytes); }

  TemporaryFolder folder_;
  Bytes bytes_;
  std::vector<ArchiveEntry> entries_;
};

TEST_F(PkqrzTest, SoundArchivePasses) {
  const test::ProgramResult run = pkqrz({"-t", path()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("3 members, all sound"), std::string::npos) << run.output;
  // E.DAT is the member this refers to; it counts among the three sound ones.
  EXPECT_NE(run.output.find("no stream"), std::string::npos) << run.output;
}

TEST_F(PkqrzTest, ArchiveCutShortFails) {
  rewrite(Bytes(bytes_.begin(), bytes_.end() - 5));  // inside the last stream (B.BIN)
  const test::ProgramResult run = pkqrz({"-t", path()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("cut short"), std::string::npos) << run.output;
  // A.TXT and E.DAT still pass, so damage to one member is not charged to the others.
  EXPECT_NE(run.output.find("1 faulty"), std::string::npos) << run.output;
}

TEST_F(PkqrzTest, SizeThatDiffersFromTheStreamFails) {
  Bytes changed = bytes_;
  // The size is a 32-bit little-endian number 18 bytes into an entry, and A.TXT is the first
  // entry, right behind the header. The stream is unchanged and now yields one byte less than the
  // directory claims.
  writeLe32(changed.data() + kHeaderSize + 18, entries_[0].size + 1);  // A.TXT's size
  rewrite(changed);
  const test::ProgramResult run = pkqrz({"-t", path()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("FAULTY"), std::string::npos) << run.output;
}

TEST_F(PkqrzTest, EmptyMemberWithASizeFails) {
  // E.DAT claims 10 bytes but its base points at the directory: the bytes
  // there are no stream that yields 10 bytes and an end code.
  Bytes changed = bytes_;
  // One entry further on than A.TXT, hence the additional kEntrySize.
  writeLe32(changed.data() + kHeaderSize + kEntrySize + 18, 10);
  rewrite(changed);
  EXPECT_EQ(pkqrz({"-t", path()}).exitCode, 1);
}

TEST_F(PkqrzTest, DamagedHeaderFails) {
  Bytes changed = bytes_;
  // Changes one byte of the signature and nothing else.
  changed[0] = 0x93;
  rewrite(changed);
  EXPECT_EQ(pkqrz({"-t", path()}).exitCode, 1);
  // Starts again from the sound bytes, so the next failure is due to the count alone and not to
  // the signature.
  changed = bytes_;
  // The number of members is at offset 4. An archive that claims none is refused, even though its
  // entries are still there.
  writeLe16(changed.data() + 4, 0);
  rewrite(changed);
  EXPECT_EQ(pkqrz({"-t", path()}).exitCode, 1);
  // 20 bytes are less than the 32 of a header with a single entry, so not even the first entry is
  // complete.
  rewrite(Bytes(bytes_.begin(), bytes_.begin() + 20));  // directory cut
  EXPECT_EQ(pkqrz({"-t", path()}).exitCode, 1);
  EXPECT_EQ(pkqrz({"-t", folder_ / "none.qrz"}).exitCode, 1);
}

}  // namespace
}  // namespace qrz
