#include "host/terminal_help.h"

#include <algorithm>

namespace qrz {

namespace {

constexpr int kFrameAndBlanks = 4;  // frame, blank, text, blank, frame
constexpr int kTitleRoom = 6;       // corner, line, blank, title, blank, line, corner
constexpr int kNarrowest = 30;      // the keys in the bottom frame fit
constexpr int kDeskAround = 1;      // desk cells left on each side
// Screens from this size on leave the desk around the window.
constexpr int kRoomyWidth = 40;
constexpr int kRoomyHeight = 12;

int widestLine(const HelpText& text) {
  int widest = 0;
  for (const GlyphLine& line : text.lines) widest = std::max(widest, widthOf(line));
  return widest;
}

int roomOf(int screen, int roomy) { return screen >= roomy ? screen - 2 * kDeskAround : screen; }

}  // namespace

int HelpWindow::lastFirstLine() const { return std::max(0, static_cast<int>(text.lines.size()) - rows()); }

HelpWindow layoutHelpWindow(const std::vector<std::string>& topicLines, ScreenSize screen, bool unicode) {
  const HelpText natural = helpText(topicLines, std::max(1, screen.width), unicode);
  const int wanted = std::max({widestLine(natural) + kFrameAndBlanks, widthOf(natural.title) + kTitleRoom, kNarrowest});
  HelpWindow window;
  window.area.width = std::max(kFrameAndBlanks + 2, std::min(wanted, roomOf(screen.width, kRoomyWidth)));
  window.text = helpText(topicLines, window.textWidth(), unicode);
  const int lines = static_cast<int>(window.text.lines.size()) + 2;
  window.area.height = std::max(3, std::min(lines, roomOf(screen.height, kRoomyHeight)));
  window.area.col = std::max(0, (screen.width - window.area.width) / 2);
  window.area.row = std::max(0, (screen.height - window.area.height) / 2);
  return window;
}

}  // namespace qrz
