/*
 * Turns the bytes an extraction yields into two percentages while doing almost nothing per byte.
 * The sink only counts progressCountdown down; at zero progressEvent books the bytes, redraws what
 * changed and arms the next countdown. startProgress must come first, since it sets the overall
 * table and the row that the other functions draw on. For each member startMemberLine shows the
 * name and startMemberCount starts its count.
 */
#include "progress.h"

#include <algorithm>
#include <cstdio>

#include "platform/text_screen.h"

namespace qrz {
namespace {

constexpr std::uint32_t kNoEvent = 0xFFFFFFFF;

ProgressBar bar;

int memberRow(const UnpackSession& session) { return session.progressRow + 1; }

// Room to the next threshold of a table, at least one byte.
std::uint32_t roomToNext(const ProgressTable& table, std::uint16_t percent, std::uint32_t count) {
  // There is no threshold after 100, so reading percent + 1 would leave the table.
  if (percent >= 100) return kNoEvent;
  const std::uint32_t next = table.threshold[percent + 1];
  // Never 0, which the sink's decrement would wrap. A 50-byte member has thresholds 1 to 99 at 0,
  // so the room is 1; that byte raises it to 99 %, and the next room is 50 - 1 = 49.
  return next > count ? next - count : 1;
}

// Sets the countdown to the first byte that can change a percentage. Once
// the member is at 100 % nothing more is counted for it.
void armCountdown(UnpackSession& session) {
  std::uint32_t room = kNoEvent;
  if (session.memberPercent < 100) {
    room = std::min(roomToNext(session.memberTable, session.memberPercent, session.memberCount),
                    roomToNext(session.overallTable, session.overallPercent, session.overallCount));
  }
  session.progressCountdown = room;
  session.progressSpan = room;
}

void showMemberPercent(const UnpackSession& session) {
  // Without a display the percentage would end up as text in the log.
  if (!screen::currentScreen().hasDisplay()) return;
  screen::moveCursor(kMemberPercentColumn, memberRow(session));
  screen::consolePrintf("%d%%", session.memberPercent);
}

void showOverallPercent(const UnpackSession& session) {
  drawProgressBar(bar, session.overallPercent);
  char text[8];
  std::snprintf(text, sizeof text, "%3d%%", session.overallPercent);
  // Written directly, so the hardware cursor stays on the member's row.
  screen::setWritePosition(0, session.progressRow);
  screen::writeDirect(text);
}

}  // namespace

void settleProgressCounts(UnpackSession& session) {
  const std::uint32_t taken = session.progressSpan - session.progressCountdown;
  // Bytes past a member's 100 % are left out of both counts, so an overlong stream cannot push the
  // overall percentage ahead.
  if (session.memberPercent < 100) {
    session.memberCount += taken;
    session.overallCount += taken;
  }
  // Makes a repeated call add nothing. With span 10 and countdown 7, 3 bytes are booked and the
  // span becomes 7.
  session.progressSpan = session.progressCountdown;
}

void progressEvent(UnpackSession& session) {
  settleProgressCounts(session);
  if (session.memberPercent < 100) {
    if (advancePercent(session.memberTable, session.memberCount, session.memberPercent)) {
      showMemberPercent(session);
    }
    if (advancePercent(session.overallTable, session.overallCount, session.overallPercent)) {
      showOverallPercent(session);
    }
  }
  armCountdown(session);
}

void startProgress(UnpackSession& session, std::uint32_t total) {
  buildProgressTable(session.overallTable, total);
  session.overallCount = 0;
  session.overallPercent = 0;
  session.progressCountdown = session.progressSpan = kNoEvent;
  if (!screen::currentScreen().hasDisplay()) return;  // a log gets the names only
  // Makes room for both rows, scrolling if needed, which is why the row is read only afterwards.
  // From row 24 of 25 the cursor stays on 24, and the display takes rows 22 and 23.
  screen::consolePrint("\n\n");
  int column, row;
  screen::readCursor(column, row);
  session.progressRow = static_cast<std::int16_t>(row - 2);
  setUpProgressBar(bar, kProgressBarColumn, session.progressRow, -1, -1, -1, -1);
  screen::setWritePosition(0, session.progressRow);
  screen::writeDirect("  0% ");
  screen::moveCursor(0, memberRow(session));
  screen::prepareInterruptDisplay(session.progressRow, memberRow(session));
}

void startMemberLine(UnpackSession& session, const char* name) {
  screen::TextScreen& display = screen::currentScreen();
  if (!display.hasDisplay()) {
    screen::consolePrintf("%s\n", name);
    return;
  }
  screen::moveCursor(0, memberRow(session));
  screen::writeRepeatedBios(' ', display.columns());
  screen::consolePrintf("%s", name);
  int column, row;
  screen::readCursor(column, row);
  screen::moveCursor(kMemberPercentColumn, row);
  screen::consolePrint("0%");
}

void startMemberCount(UnpackSession& session, std::uint32_t size) {
  // Must precede the reset: the previous member's percentage decides whether its last bytes still
  // count.
  settleProgressCounts(session);
  buildProgressTable(session.memberTable, size);
  session.memberCount = 0;
  session.memberPercent = 0;
  armCountdown(session);
}

void endProgress(UnpackSession& session) {
  settleProgressCounts(session);
  if (!screen::currentScreen().hasDisplay()) return;
  screen::moveCursor(0, session.progressRow);
  screen::clearRows(session.progressRow, memberRow(session));
  // The rows are given up, so a later interrupt must no longer blank them.
  screen::prepareInterruptDisplay();
}

}  // namespace qrz
