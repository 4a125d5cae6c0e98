// upqrz on archives that pkqrz made: what goes in comes out, with its time.
#include <sys/stat.h>
#include <sys/time.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/local_time.h"
#include "support/temp_folder.h"
#include "support/upqrz_run.h"

#ifdef PKQRZ_BINARY

namespace qrz::test {
namespace {

namespace fs = std::filesystem;

// One file to pack, with the contents and time expected back. `modified` needs even seconds and a
// year from 1980 to 2107 in local time, because the archive's stamp counts two-second steps: 59
// seconds would come back as 58.
struct Input {
  std::string name;
  std::string contents;
  std::time_t modified;
};

// The standard fixes the output sequence of mt19937, so a seed gives the same bytes on every run
// and a failure can be repeated.
std::string randomBytes(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// Builds compressible text. The i / 5 term shifts the word order after every fifth word, so the
// eight words do not simply cycle: the indexes run 0, 7, 6, 5, 4, then 4 again for i = 5. The
// final resize cuts the last word to give exactly `size` bytes.
std::string text(std::size_t size) {
  static const char* const words[] = {"setup ", "home ", "directory ", "font ", "Quorix ",
                                      "install.ini ", "user\r\n", "version "};
  std::string out;
  for (std::size_t i = 0; out.size() < size; ++i) out += words[(i * 7 + i / 5) % 8];
  out.resize(size);
  return out;
}

class PackedArchive : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder.file("in"));
    fs::create_directories(folder.file("out"));
    // The first and last moments a DOS stamp can hold are both here, in RUNS.DAT and BIG.TXT. In a
    // run of one byte, matches grow by one byte per code; coded in one part without a clear, they
    // add up to 1 + 2 + ... + 4000 = 8002000 bytes, so 9000000 is enough to reach the encoder's
    // string limit.
    inputs = {
        {"README.TXT", text(20000), localTime(1996, 10, 1, 12, 0, 0)},
        {"EMPTY.DAT", "", localTime(2001, 1, 2, 8, 0, 2)},
        {"RANDOM.BIN", randomBytes(300000, 7), localTime(2024, 2, 29, 23, 59, 58)},
        {"RUNS.DAT", std::string(9000000, 'Q'), localTime(1980, 1, 1, 0, 0, 0)},
        {"BIG.TXT", text(3000000), localTime(2107, 12, 31, 23, 59, 58)},
    };
    for (const Input& input : inputs) {
      const std::string path = folder.file("in/" + input.name);
      writeWholeFile(path, input.contents);
      // Set after the contents are written, since writing would move the modification time to now.
      const timeval times[2] = {{input.modified, 0}, {input.modified, 0}};
      ::utimes(path.c_str(), times);
    }
  }
  ProgramResult pack(const std::vector<std::string>& arguments) {
    return runProgram(PKQRZ_BINARY, arguments, folder.path());
  }
  ProgramResult unpack(const std::vector<std::string>& arguments) {
    return runProgram(UPQRZ_BINARY, arguments, folder.path());
  }

  TempFolder folder;
  std::vector<Input> inputs;
};

TEST_F(PackedArchive, EveryMemberComesOutAsItWentIn) {
  std::vector<std::string> arguments{"kit.qrz", "-attr", "1"};
  for (const Input& input : inputs) arguments.push_back("in/" + input.name);
  ASSERT_EQ(pack(arguments).exitCode, 0);

  ProgramResult result = unpack({"kit", "-path", "out"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, kBanner + "README.TXT\nEMPTY.DAT\nRANDOM.BIN\nRUNS.DAT\nBIG.TXT\n\n");
  for (const Input& input : inputs) {
    SCOPED_TRACE(input.name);
    const std::string path = folder.file("out/" + input.name);
    const std::string out = readWholeFile(path);
    EXPECT_EQ(out.size(), input.contents.size());
    // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of contents.
    EXPECT_TRUE(out == input.contents);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mtime, input.modified);
  }
}

TEST_F(PackedArchive, AttributeGroupsAndPatternSelect) {
  // An -attr value holds for the files after it until the next -attr, so this makes two groups of
  // two members.
  ASSERT_EQ(pack({"kit.qrz", "-attr", "2", "in/README.TXT", "in/RANDOM.BIN", "-attr", "0x10",
                  "in/BIG.TXT", "in/EMPTY.DAT"})
                .exitCode,
            0);
  ProgramResult listed = unpack({"kit", "-attrlist"});
  EXPECT_EQ(listed.output, kBanner + "Attribute list:\n 02 10\n");
  // Only BIG.TXT passes both filters: README.TXT fits the pattern but has attribute 2, and
  // EMPTY.DAT has the attribute but not the ending. 020 is octal for 16, the same value as 0x10.
  ProgramResult result = unpack({"kit", "*.txt", "-attr", "020", "-path", "out/"});
  EXPECT_EQ(result.output, kBanner + "BIG.TXT\n\n");
  EXPECT_TRUE(fs::exists(folder.file("out/BIG.TXT")));
  EXPECT_FALSE(fs::exists(folder.file("out/README.TXT")));
}

TEST_F(PackedArchive, AnArchiveCutShortEndsWithUnexpectedEnd) {
  ASSERT_EQ(pack({"kit.qrz", "in/README.TXT", "in/BIG.TXT"}).exitCode, 0);
  const std::string archive = folder.file("kit.qrz");
  // Streams lie in member order after the directory, so the lost 100 bytes come from the end of
  // BIG.TXT's stream. The directory and README.TXT stay whole, which is why README.TXT must still
  // come out complete.
  fs::resize_file(archive, fs::file_size(archive) - 100);
  ProgramResult result = unpack({"kit", "-path", "out"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.output, kBanner + "README.TXT\nBIG.TXT\n" + errorText("Unexpected end of 'kit.qrz'"));
  EXPECT_EQ(readWholeFile(folder.file("out/README.TXT")), inputs[0].contents);
}

}  // namespace
}  // namespace qrz::test

#endif  // PKQRZ_BINARY
