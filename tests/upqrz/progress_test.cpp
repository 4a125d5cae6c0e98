// The progress display drawn on a virtual screen.
#include "progress.h"

#include <fcntl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/virtual_screen.h"
#include "support/temp_folder.h"

namespace qrz {
namespace {

// bar() builds the expected bar from these two: kFull for the cells done, kShade for the rest.
constexpr char kFull = '\xDB';
constexpr char kShade = '\xB1';

// Each test gets an 80 by 25 screen with the cursor at column 0 of row 10, and a session that
// writes its output to a file in `folder`. useScreen() takes over the screen, so `display` only
// points at it and must be set again whenever a test puts another screen in its place.
class Progress : public testing::Test {
 protected:
  void SetUp() override {
    auto virtualScreen = std::make_unique<screen::VirtualScreen>(80, 25, 0, 10);
    // Taken before the move below, which leaves virtualScreen null.
    display = virtualScreen.get();
    screen::useScreen(std::move(virtualScreen));
    session.outputBuffer = buffer;
    session.outputSize = sizeof buffer;
    session.outputName = folder.file("out");
    session.outputHandle = ::open(session.outputName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  }
  // Runs before the fixture's members are destroyed, so the output file is closed by the time
  // `folder` is deleted.
  void TearDown() override {
    dos::closeFile(session.outputHandle);
    screen::useScreen(nullptr);
  }

  void feed(std::uint32_t bytes) {
    for (std::uint32_t i = 0; i < bytes; ++i) putOutputByte(session, 'x');
  }
  // Feeds one member of `size` whose stream yields `produced` bytes.
  void member(const char* name, std::uint32_t size, std::uint32_t produced) {
    // An empty member gets its line but no count, so it keeps the 0% that the line starts with.
    startMemberLine(session, name);
    if (size == 0) return;
    session.outputFill = 0;
    startMemberCount(session, size);
    feed(produced);
    // The tests read the counts and percents in the session only after this call; the screen is
    // also read without it.
    settleProgressCounts(session);
  }
  std::string progressRow() const { return display->rowText(session.progressRow); }
  std::string memberRow() const { return display->rowText(session.progressRow + 1); }
  // The bar is 34 cells wide, so `filled` must be 0 to 34: a larger number would make the second
  // length negative, which turns into a huge size_t. With the five characters of the percent
  // before it, it makes up the 39 columns the tests compare.
  static std::string bar(int filled) {
    return std::string(static_cast<std::size_t>(filled), kFull) +
           std::string(static_cast<std::size_t>(34 - filled), kShade);
  }
  // Cuts the text from column 15 up to the next space, so "README.TXT     50% " gives "50%".
  std::string shownMemberPercent() const {
    std::string row = memberRow().substr(15);
    return row.substr(0, row.find(' '));
  }

  test::TempFolder folder;  // what the output buffer writes goes into a file there
  screen::VirtualScreen* display = nullptr;
  UnpackSession session;
  std::uint8_t buffer[4096];
};

TEST_F(Progress, StartDrawsAnEmptyBarOnTheTwoRowsJustPrinted) {
  startProgress(session, 1000);
  EXPECT_EQ(session.progressRow, 10);  // printed two lines from row 10
  EXPECT_EQ(progressRow().substr(0, 39), "  0% " + bar(0));
  // The cursor is left at the start of the member's row, just below the bar.
  int column, row;
  screen::readCursor(column, row);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(row, 11);
}

TEST_F(Progress, BarCellsFollowTheOverallPercent) {
  // Percents round down: 999 of 1000 is still 99% and 9 of 1000 is 0%. The cells fit one for each
  // full three percent, so 42 gives 14, 50 gives 16 and 99 gives 33; the 34th cell fills only at
  // 100.
  struct Case {
    std::uint32_t counted;
    const char* percent;
    int filled;
  } cases[] = {{420, " 42% ", 14}, {500, " 50% ", 16}, {990, " 99% ", 33},
               {999, " 99% ", 33}, {1000, "100% ", 34}, {9, "  0% ", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counted);
    session = UnpackSession{};
    SetUp();
    startProgress(session, 1000);
    member("DATA.BIN", 1000, c.counted);
    EXPECT_EQ(progressRow().substr(0, 39), c.percent + bar(c.filled));
    EXPECT_EQ(session.overallCount, c.counted);
  }
}

TEST_F(Progress, MemberLineShowsNameAndPercentAtColumn15) {
  startProgress(session, 300);
  member("README.TXT", 200, 100);
  // The ten letters of the name and five spaces reach column 15. The member's percent starts right
  // there, while the one before the bar is padded on the left to three digits.
  EXPECT_EQ(memberRow().substr(0, 19), "README.TXT     50% ");
  // The next member's line is blanked before its name is printed.
  member("A", 100, 100);
  EXPECT_EQ(memberRow().substr(0, 20), "A              100% ");
  EXPECT_EQ(session.overallPercent, 66);  // 200 of 300 bytes
}

// Thresholds lie a hundredth of the size apart, rounded down, as the table test at the end shows.
// For 50 bytes that step is 0, so the first byte passes all of them up to 99, and only the full
// size gives 100. A member of one byte reaches its full size at once and skips 99.
TEST_F(Progress, SmallMembersJumpToNinetyNineThenOneHundred) {
  startProgress(session, 1000);
  startMemberLine(session, "SMALL");
  startMemberCount(session, 50);
  EXPECT_EQ(shownMemberPercent(), "0%");
  feed(1);
  EXPECT_EQ(shownMemberPercent(), "99%");
  feed(48);
  EXPECT_EQ(shownMemberPercent(), "99%");
  feed(1);
  EXPECT_EQ(shownMemberPercent(), "100%");

  startMemberLine(session, "ONE");
  startMemberCount(session, 1);
  feed(1);
  EXPECT_EQ(shownMemberPercent(), "100%");
}

TEST_F(Progress, HundredByteMemberAdvancesOnePercentPerByte) {
  startProgress(session, 100);
  startMemberLine(session, "HUNDRED");
  startMemberCount(session, 100);
  for (int i = 1; i <= 100; ++i) {
    feed(1);
    settleProgressCounts(session);
    ASSERT_EQ(session.memberPercent, i);
    ASSERT_EQ(session.overallPercent, i);
    ASSERT_EQ(shownMemberPercent(), std::to_string(i) + "%");
  }
}

// The 150 bytes too many count neither for the member nor for the whole: 100 of 300 is 33%.
TEST_F(Progress, BytesBeyondTheSizeAreNotCounted) {
  startProgress(session, 300);
  member("LONG", 100, 250);
  EXPECT_EQ(session.memberCount, 100u);
  EXPECT_EQ(session.overallCount, 100u);
  EXPECT_EQ(session.memberPercent, 100);
  EXPECT_EQ(progressRow().substr(0, 5), " 33% ");
}

// The 40 bytes missing from the first member are not made up later: 60 + 100 of 200 is 80%, or 26
// cells, although the second member itself ends at 100%.
TEST_F(Progress, ShortStreamsNeverReachOneHundred) {
  startProgress(session, 200);
  member("SHORT", 100, 60);
  member("FULL", 100, 100);
  EXPECT_EQ(session.overallCount, 160u);
  EXPECT_EQ(progressRow().substr(0, 39), " 80% " + bar(26));
  EXPECT_EQ(shownMemberPercent(), "100%");
}

// A total of 0 must not upset the percent: nothing is counted, and both rows stay at 0%.
TEST_F(Progress, AllMembersEmptyLeaveTheBarAtZero) {
  startProgress(session, 0);
  member("E1", 0, 0);
  member("E2", 0, 0);
  EXPECT_EQ(progressRow().substr(0, 39), "  0% " + bar(0));
  EXPECT_EQ(memberRow().substr(0, 19), "E2             0%  ");
}

TEST_F(Progress, EndBlanksBothRowsAndLeavesTheCursorOnTheFirst) {
  startProgress(session, 10);
  member("X", 10, 10);
  endProgress(session);
  EXPECT_EQ(progressRow(), std::string(80, ' '));
  EXPECT_EQ(memberRow(), std::string(80, ' '));
  int column, row;
  screen::readCursor(column, row);
  EXPECT_EQ(column, 0);
  // What is printed next then starts where the bar was.
  EXPECT_EQ(row, session.progressRow);
}

TEST_F(Progress, AtTheBottomTheScreenScrollsAndTheRowsFollow) {
  // The cursor starts in the last row. Two lines printed from there scroll the screen twice and
  // leave the cursor in row 24, so the display takes the two rows above it, 22 and 23.
  screen::useScreen(std::make_unique<screen::VirtualScreen>(80, 25, 7, 24));
  // The cast holds because the screen just installed is a VirtualScreen; the fixture's old pointer
  // no longer serves.
  display = static_cast<screen::VirtualScreen*>(&screen::currentScreen());
  startProgress(session, 100);
  // The line the cursor was on and the one below it, once scrolled.
  EXPECT_EQ(session.progressRow, 22);
  member("LAST", 100, 42);
  EXPECT_EQ(display->rowText(22).substr(0, 39), " 42% " + bar(14));
  EXPECT_EQ(display->rowText(23).substr(0, 19), "LAST           42% ");
}

TEST_F(Progress, RunsChangeTheDisplayAtTheSameBytesAsSingleBytes) {
  // Each member is fed once byte by byte and once in runs of mixed lengths;
  // after every piece the two screens must agree.
  const std::uint32_t sizes[] = {1, 50, 100, 1234, 99999};
  // The total is the sum of the bytes fed, while each member is announced 10 bytes longer. So the
  // overall count reaches its total although no member reaches its own size.
  std::uint32_t total = 0;
  for (std::uint32_t size : sizes) total += size;
  UnpackSession single = session;
  // Starts with the same size and cursor as the fixture's screen, so that the rows of both can be
  // compared as text.
  auto otherScreen = std::make_unique<screen::VirtualScreen>(80, 25, 0, 10);
  screen::VirtualScreen* runsDisplay = otherScreen.get();

  // Byte by byte on the fixture's screen.
  startProgress(single, total);
  std::vector<std::string> byteRows;
  for (std::uint32_t size : sizes) {
    startMemberLine(single, "M");
    single.outputFill = 0;
    startMemberCount(single, size + 10);  // a stream shorter than its size, too
    for (std::uint32_t i = 0; i < size; ++i) putOutputByte(single, 'x');
    settleProgressCounts(single);
    // Kept as text because the first screen is replaced before the runs are drawn.
    byteRows.push_back(display->rowText(single.progressRow) + display->rowText(single.progressRow + 1));
  }

  // In runs on a second screen.
  screen::useScreen(std::move(otherScreen));
  UnpackSession runs;
  runs.outputBuffer = buffer;
  runs.outputSize = sizeof buffer;
  runs.outputHandle = session.outputHandle;
  runs.outputName = "/dev/null";
  startProgress(runs, total);
  const std::uint8_t data[700] = {};
  std::size_t k = 0, member = 0;
  for (std::uint32_t size : sizes) {
    startMemberLine(runs, "M");
    runs.outputFill = 0;
    startMemberCount(runs, size + 10);
    for (std::uint32_t left = size; left > 0;) {
      // Lengths go 1, 38, 75 and so on, from 1 to 700, so a piece is never empty and never longer
      // than `data`. `k` runs on across members: the 50-byte one is fed as 38 and 12, the 100-byte
      // one in a single piece.
      std::uint32_t piece = std::min<std::uint32_t>(left, 1 + (k++ * 37) % 700);
      putOutputBytes(runs, data, piece);
      left -= piece;
    }
    settleProgressCounts(runs);
    EXPECT_EQ(runs.memberCount, size);
    EXPECT_EQ(runsDisplay->rowText(runs.progressRow) + runsDisplay->rowText(runs.progressRow + 1),
              byteRows[member++]);
  }
  EXPECT_EQ(runs.overallCount, single.overallCount);
  EXPECT_EQ(runs.overallPercent, single.overallPercent);
}

TEST(ProgressTable, Thresholds) {
  ProgressTable table;
  // 1050 / 100 rounds down to steps of 10, so 99% starts at 990; the last threshold is the size
  // itself, not 100 * 10 = 1000.
  buildProgressTable(table, 1050);
  EXPECT_EQ(table.threshold[0], 0u);
  EXPECT_EQ(table.threshold[1], 10u);
  EXPECT_EQ(table.threshold[99], 990u);
  EXPECT_EQ(table.threshold[100], 1050u);
  std::uint16_t percent = 0;
  // One call may jump many percents: 995 lies between 990 and 1050, so 0 goes straight to 99.
  EXPECT_TRUE(advancePercent(table, 995, percent));
  EXPECT_EQ(percent, 99);
  EXPECT_FALSE(advancePercent(table, 10, percent));  // never goes back
  EXPECT_EQ(percent, 99);
  // The largest 32-bit size must also end exactly on itself, where 100 steps of 42949672 would
  // fall 95 short.
  buildProgressTable(table, 0xFFFFFFFF);
  EXPECT_EQ(table.threshold[100], 0xFFFFFFFFu);
}

}  // namespace
}  // namespace qrz
