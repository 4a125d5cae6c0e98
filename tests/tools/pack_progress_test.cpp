// pkqrz's progress line, as drawn into a file standing for the terminal:
// the figures, a drawing only when one changes, the blank line at the end,
// and nothing at all for a small input or where there is no terminal.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "pack_progress.h"

namespace qrz {
namespace {

using pk::kShownInput;

// What the progress wrote, read back from its file.
std::string written(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
  return text;
}

std::size_t countOf(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

TEST(PackProgress, LineOfTheMemberAndTheWholeInput) {
  EXPECT_EQ(pk::progressLine("BIG.DAT", 50, 200, 150, 1000), "  BIG.DAT       25%   all  15%");
  EXPECT_EQ(pk::progressLine("ABCDEFGH.TXT", 0, 0, 0, 0), "  ABCDEFGH.TXT 100%   all 100%");
  EXPECT_EQ(pk::progressLine("GROWN", 300, 200, 1300, 1000), "  GROWN        100%   all 100%")
      << "a file grown since it was checked";
}

TEST(PackProgress, DrawnWhenAFigureChangesAndBlankedAtTheEnd) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    pk::PackProgress progress(file, true);
    progress.packingStarted(kShownInput * 2);
    progress.memberStarted("A.DAT", kShownInput);
    for (int i = 0; i < 1000; ++i) progress.inputRead(kShownInput / 1000);  // 0 % .. 49 % overall
    progress.memberStarted("B.DAT", kShownInput);
    progress.inputRead(kShownInput);  // 99 % overall: the parts read before were rounded down
    progress.clear();
    const std::string text = written(file);
    EXPECT_EQ(countOf(text, "\r  A.DAT"), 100u) << "one drawing per percent of the member";
    EXPECT_EQ(countOf(text, "\r  B.DAT"), 2u);
    EXPECT_NE(text.find("  A.DAT         99%   all  49%"), std::string::npos);
    EXPECT_NE(text.find("  B.DAT        100%   all  99%"), std::string::npos);
    const std::string blank = "\r" + std::string(30, ' ') + "\r";
    EXPECT_EQ(text.substr(text.size() - blank.size()), blank);
  }
  std::fclose(file);
}

TEST(PackProgress, ManySmallMembersDrawnAsTheWholeMoves) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  pk::PackProgress progress(file, true);
  const std::uint64_t each = kShownInput / 1000;
  progress.packingStarted(each * 5000);
  for (int i = 0; i < 5000; ++i) {
    progress.memberStarted("SMALL", each);
    progress.inputRead(each);
  }
  progress.clear();
  EXPECT_EQ(countOf(written(file), "\r  SMALL"), 101u) << "0 % to 100 % overall";
  std::fclose(file);
}

TEST(PackProgress, NothingForASmallInputOrWithoutATerminal) {
  for (const bool terminal : {false, true}) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
      pk::PackProgress progress(file, terminal);
      const std::uint64_t total = terminal ? kShownInput - 1 : kShownInput * 4;
      progress.packingStarted(total);
      progress.memberStarted("A.DAT", total);
      progress.inputRead(total);
    }
    EXPECT_EQ(written(file), "") << (terminal ? "small input" : "no terminal");
    std::fclose(file);
  }
}

}  // namespace
}  // namespace qrz
