/*
 * Draws the bar as a filled run followed by an empty run, both through direct writes that leave
 * the hardware cursor alone. The write position and attribute are shared with other drawing code,
 * so each redraw saves them first and puts them back last.
 */
#include "progress_bar.h"

#include "platform/text_screen.h"

namespace qrz {

void setUpProgressBar(ProgressBar& bar, int column, int row, int fillCharacter, int fillAttribute,
                      int emptyCharacter, int emptyAttribute) {
  bar.column = column;
  bar.row = row;
  bar.fillCharacter = static_cast<std::uint8_t>(fillCharacter == -1 ? 0xDB : fillCharacter);
  bar.fillAttribute = fillAttribute == -1 ? screen::kDefaultAttribute : fillAttribute;
  bar.emptyCharacter = static_cast<std::uint8_t>(emptyCharacter == -1 ? 0xB1 : emptyCharacter);
  bar.emptyAttribute = emptyAttribute == -1 ? screen::kDefaultAttribute : emptyAttribute;
  // No percentage equals -1, so the draw below happens even if the bar showed 0 before.
  bar.lastDrawn = -1;
  drawProgressBar(bar, 0);
}

void drawProgressBar(ProgressBar& bar, int percent) {
  if (percent == bar.lastDrawn) return;
  bar.lastDrawn = percent;
  // One cell stands for 3 %: 50 fills 16 cells and leaves 18 empty, while 99 fills 33, so the last
  // cell waits for 100.
  const int filled = percent >= 100 ? kProgressBarCells : percent / 3;

  screen::TextScreen& display = screen::currentScreen();
  int savedColumn, savedRow;
  display.writePosition(savedColumn, savedRow);
  const int savedAttribute = screen::setTextAttribute(-1);
  if (filled > 0) {
    screen::setWritePosition(bar.column, bar.row);
    screen::setTextAttribute(bar.fillAttribute);
    screen::writeRepeatedDirect(bar.fillCharacter, filled);
  }
  if (filled < kProgressBarCells) {
    screen::setWritePosition(bar.column + filled, bar.row);
    screen::setTextAttribute(bar.emptyAttribute);
    screen::writeRepeatedDirect(bar.emptyCharacter, kProgressBarCells - filled);
  }
  screen::setWritePosition(savedColumn, savedRow);
  screen::setTextAttribute(savedAttribute);
}

}  // namespace qrz
