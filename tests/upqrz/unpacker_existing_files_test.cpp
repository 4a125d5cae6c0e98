// What an extraction does to the entries already in the output folder: a
// file is replaced whole, when its member is whole, or not at all; nothing
// is ever written through a symbolic link, into a folder or over a
// read-only file; and an interrupted run leaves no trace.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/archive_builder.h"
#include "support/temp_folder.h"
#include "support/upqrz_run.h"

namespace qrz::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytesOf(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

mode_t permissions(const std::string& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info.st_mode & 07777;
}

class ExistingFiles : public testing::Test {
 protected:
  ProgramResult run(const std::vector<std::string>& arguments, long fileSizeLimit = -1) {
    return runUpqrz(arguments, folder.path(), fileSizeLimit);
  }
  // An archive of FIRST, then the member `name` with the contents "new".
  void writeArchive(const std::string& name) {
    ArchiveBuilder()
        .addWithStream("FIRST", 1, literalCodeStream(bytesOf("1")))
        .addWithStream(name, 3, literalCodeStream(bytesOf("new")))
        .writeTo(folder.file("kit.qrz"));
  }

  TempFolder folder;
  TempFolder outside;  // where links lead
};

// Each entry is one the member README.TXT lands on, by its own spelling or
// by one that differs only in case; none may be written or replaced.
struct Obstacle {
  const char* label;
  const char* entry;  // its name in the folder
  std::function<void(const std::string& entry, const std::string& outside)> make;
};

TEST_F(ExistingFiles, AnEntryThatIsNoWritableFileIsNeverWrittenThrough) {
  const Obstacle obstacles[] = {
      {"a link to a file outside", "README.TXT",
       [](const std::string& entry, const std::string& outside) {
         fs::create_symlink(outside + "/victim", entry);
       }},
      {"a dangling link", "README.TXT",
       [](const std::string& entry, const std::string& outside) {
         fs::create_symlink(outside + "/created", entry);
       }},
      {"a link whose name differs in case", "readme.txt",
       [](const std::string& entry, const std::string& outside) {
         fs::create_symlink(outside + "/victim", entry);
       }},
      {"a link to a folder outside", "Readme.Txt",
       [](const std::string& entry, const std::string& outside) { fs::create_directory_symlink(outside, entry); }},
      {"a folder", "README.TXT", [](const std::string& entry, const std::string&) { fs::create_directory(entry); }},
      {"a fifo", "README.TXT", [](const std::string& entry, const std::string&) { ::mkfifo(entry.c_str(), 0666); }},
      // Refused for root too, which the file system would let write.
      {"a read-only file", "readme.TXT",
       [](const std::string& entry, const std::string&) {
         writeWholeFile(entry, "old");
         fs::permissions(entry, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       }},
  };
  for (const Obstacle& obstacle : obstacles) {
    SCOPED_TRACE(obstacle.label);
    TempFolder target;
    writeWholeFile(outside.file("victim"), "outside");
    obstacle.make(target.file(obstacle.entry), outside.path());
    const std::set<std::string> before = target.names();
    const fs::file_status status = fs::symlink_status(target.file(obstacle.entry));
    writeArchive("README.TXT");
    ProgramResult result = run({"kit", "-path", target.path()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, kBanner + "FIRST\nREADME.TXT\n" +
                                 errorText("Cannot create '" + target.path() + "\\README.TXT'"));
    std::set<std::string> after = before;
    after.insert("FIRST");
    EXPECT_EQ(target.names(), after);  // no temporary file either
    EXPECT_EQ(fs::symlink_status(target.file(obstacle.entry)).type(), status.type());
    if (status.type() == fs::file_type::regular) {
      EXPECT_EQ(readWholeFile(target.file(obstacle.entry)), "old");
    }
    EXPECT_EQ(readWholeFile(outside.file("victim")), "outside");
    EXPECT_EQ(outside.names(), (std::set<std::string>{"victim"}));
  }
}

TEST_F(ExistingFiles, AFileIsReplacedInItsOwnSpellingWithItsPermissions) {
  writeWholeFile(folder.file("readme.txt"), "an older and longer text");
  fs::permissions(folder.file("readme.txt"), fs::perms::owner_read | fs::perms::owner_write);
  // Writable by its group alone still counts as writable.
  writeWholeFile(folder.file("FIRST"), "old");
  fs::permissions(folder.file("FIRST"), fs::perms::owner_read | fs::perms::group_write);
  writeArchive("README.TXT");
  ProgramResult result = run({"kit"});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(folder.names(), (std::set<std::string>{"kit.qrz", "FIRST", "readme.txt"}));
  EXPECT_EQ(readWholeFile(folder.file("readme.txt")), "new");
  EXPECT_EQ(permissions(folder.file("readme.txt")), 0600u);
  EXPECT_EQ(readWholeFile(folder.file("FIRST")), "1");
  EXPECT_EQ(permissions(folder.file("FIRST")), 0420u);
}

// Every way a member can fail leaves the file of its name as it was, and
// nothing of the member.
TEST_F(ExistingFiles, AFailedMemberLeavesTheOlderFileAsItWas) {
  std::vector<std::uint8_t> cut = literalCodeStream(bytesOf("abcdefghij"));
  cut.resize(cut.size() - 2);
  const std::string big(200000, 'z');
  const struct {
    const char* label;
    ArchiveBuilder archive;
    long fileSizeLimit;
    const char* message;
  } cases[] = {
      {"stream cut short", ArchiveBuilder().addWithStream("OLD.TXT", 10, cut), -1, "Unexpected end of 'kit.qrz'"},
      {"base beyond the end", ArchiveBuilder().add("OLD.TXT", 4, 0, 0, 0, 0x7FFFFFF0), -1,
       "Unexpected end of 'kit.qrz'"},
      {"size error", ArchiveBuilder().addWithStream("OLD.TXT", 9, literalCodeStream(bytesOf("abc"))), -1,
       "Size error in 'OLD.TXT': 3 bytes expanded, 9 stored"},
      {"expansion overflow", ArchiveBuilder().addWithStream("OLD.TXT", growingRunSize(4000), growingRunStream(4000)),
       -1, "Expansion overflow in 'OLD.TXT'"},
      {"write error",
       ArchiveBuilder().addWithStream("OLD.TXT", static_cast<std::uint32_t>(big.size()),
                                      literalCodeStream(bytesOf(big))),
       100000, "Write error in 'OLD.TXT'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    writeWholeFile(folder.file("OLD.TXT"), "the installed file");
    c.archive.writeTo(folder.file("kit.qrz"));
    ProgramResult result = run({"kit"}, c.fileSizeLimit);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, kBanner + "OLD.TXT\n" + errorText(c.message));
    EXPECT_EQ(readWholeFile(folder.file("OLD.TXT")), "the installed file");
    EXPECT_EQ(folder.names(), (std::set<std::string>{"kit.qrz", "OLD.TXT"}));
  }
}

// Ended by a signal while it writes a long member: the signal is the
// program's end, as its parent sees it, and the file of that name stays as
// it was. Members that yield more, for when a loaded machine lets the
// member end before the signal comes.
TEST_F(ExistingFiles, AnInterruptedRunLeavesNoTrace) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    bool sent = false;
    for (int rounds = 2; rounds <= 32 && !sent; rounds *= 4) {
      writeWholeFile(folder.file("BIG.DAT"), "the installed file");
      ArchiveBuilder()
          .addWithStream("BIG.DAT", growingRunSize(3999) * rounds, growingRunStream(3999, rounds))
          .writeTo(folder.file("big.qrz"));
      const std::set<std::string> before = folder.names();
      auto writing = [&] { return folder.names().size() > before.size(); };
      ProgramResult result = runAndInterrupt(UPQRZ_BINARY, {"big"}, ProgramOptions{folder.path()}, writing,
                                             signal, sent);
      if (!sent) continue;
      EXPECT_EQ(result.signal, signal);
      EXPECT_EQ(folder.names(), before);
      EXPECT_EQ(readWholeFile(folder.file("BIG.DAT")), "the installed file");
    }
    EXPECT_TRUE(sent);
  }
}

}  // namespace
}  // namespace qrz::test
