/*
 * Draws the cells of a VirtualScreen model on a terminal through ANSI control sequences. A direct
 * write, repeat or clear changes the model first, then drawCells reads the changed cells back and
 * sends them, so the terminal shows what the model holds. ConsoleScreen overrides drawCells,
 * showCursor and printed, and the drawing methods here then work through the Windows console's
 * calls.
 */
#include "terminal_screen.h"

#include <algorithm>
#include <string>

namespace qrz::screen {
namespace {

constexpr std::uint8_t kFullBlock = 0xDB;
constexpr std::uint8_t kMediumShade = 0xB1;

// CGA colour numbers in the order of the terminal's colour numbers.
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

TerminalScreen::TerminalScreen(std::FILE* out, int columns, int rows, int cursorColumn,
                               int cursorRow, bool utf8)
    : VirtualScreen(columns, rows, cursorColumn, cursorRow), out_(out), utf8_(utf8) {}

// Each cell must yield one character, or the rest of its row would shift. Control bytes become
// "?", since a raw 0x1B would start a sequence.
std::string TerminalScreen::glyph(std::uint8_t character) const {
  if (character == kFullBlock) return utf8_ ? "\u2588" : "#";
  if (character == kMediumShade) return utf8_ ? "\u2592" : ".";
  if (character >= 0x20 && character < 0x7F) return std::string(1, static_cast<char>(character));
  return "?";
}

std::string TerminalScreen::colours(int attribute) {
  if (attribute == kDefaultAttribute) return "\x1b[0m";
  // Starting from a reset drops the bold of the cell before. For example, 0x1F gives "0;1;37;44":
  // bold, white on blue. Bit 7 is masked out.
  std::string sequence = "\x1b[0";
  if (attribute & 0x08) sequence += ";1";
  sequence += ";3" + std::to_string(kAnsiColour[attribute & 7]);
  sequence += ";4" + std::to_string(kAnsiColour[(attribute >> 4) & 7]);
  return sequence + "m";
}

void TerminalScreen::emit(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), out_);
}

std::string TerminalScreen::cursorTo(int column, int row) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

void TerminalScreen::printed(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
}

void TerminalScreen::drawCells(int column, int row, int count) {
  std::string text = cursorTo(column, row);
  int shownAttribute = -1;
  for (int i = 0; i < count; ++i) {
    const Cell& c = cell(column + i, row);
    if (c.attribute != shownAttribute) {
      text += colours(c.attribute);
      shownAttribute = c.attribute;
    }
    text += glyph(c.character);
  }
  // Text printed later must not inherit the last cell's colours.
  if (shownAttribute != kDefaultAttribute) text += colours(kDefaultAttribute);
  emit(text + cursorTo(cursorColumn(), cursorRow()));
  std::fflush(out_);
}

void TerminalScreen::moveCursor(int column, int row) {
  VirtualScreen::moveCursor(column, row);
  showCursor();
}

void TerminalScreen::showCursor() {
  emit(cursorTo(cursorColumn(), cursorRow()));
  std::fflush(out_);
}

void TerminalScreen::writeDirect(std::string_view text) {
  int column, row;
  // Taken before the model's write, so that drawing starts where the text did.
  writePosition(column, row);
  VirtualScreen::writeDirect(text);
  // Clipped at the right edge: 20 characters from column 70 of 80 draw 10 cells.
  drawCells(column, row, std::min(static_cast<int>(text.size()), columns() - column));
}

void TerminalScreen::writeRepeatedDirect(std::uint8_t character, int count) {
  int column, row;
  writePosition(column, row);
  VirtualScreen::writeRepeatedDirect(character, count);
  drawCells(column, row, std::clamp(count, 0, columns() - column));
}

void TerminalScreen::writeRepeatedBios(std::uint8_t character, int count) {
  const int startColumn = cursorColumn();
  const int startRow = cursorRow();
  VirtualScreen::writeRepeatedBios(character, count);
  int left = std::max(count, 0);
  // The run wraps: 100 cells from column 70 of 80 are drawn as 10, 80 and 10; what falls below the
  // last row is not drawn.
  for (int row = startRow, column = startColumn; left > 0 && row < rows(); ++row, column = 0) {
    const int cells = std::min(left, columns() - column);
    drawCells(column, row, cells);
    left -= cells;
  }
}

void TerminalScreen::clearRows(int top, int bottom) {
  VirtualScreen::clearRows(top, bottom);
  for (int row = std::max(top, 0); row <= std::min(bottom, rows() - 1); ++row) {
    drawCells(0, row, columns());
  }
}

void TerminalScreen::restore() {
  // A negative top skips the row blanking, leaving only the colour reset and the visible cursor.
  emit(interruptText(-1, -1));
  std::fflush(out_);
}

// Rows are blanked with the default colours, as clearRows does with them.
std::string TerminalScreen::interruptText(int top, int bottom) const {
  std::string text = colours(kDefaultAttribute);
  if (top >= 0) {
    for (int row = top; row <= std::min(bottom, rows() - 1); ++row) {
      text += cursorTo(0, row) + "\x1b[2K";
    }
    text += cursorTo(0, top);
  }
  return text + "\x1b[?25h";
}

}  // namespace qrz::screen
