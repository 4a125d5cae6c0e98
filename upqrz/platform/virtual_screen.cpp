/*
 * Models a text screen as one row-major vector of cells with two independent positions. Printed
 * text and the BIOS-style repeat start at the hardware cursor, while the direct writes start at
 * the write position, so drawing does not disturb where the next print lands. The cell accessors
 * do no range check; the setters clamp both positions and the writers stop at the screen's limits
 * instead. Printed cells take the default attribute, the other writes take the current one.
 */
#include "virtual_screen.h"

#include <algorithm>

namespace qrz::screen {

// Both dimensions are raised to at least 1, so the clamps always have a valid range: 80 by 25 with
// cursor (200, 30) starts at (79, 24). The cells and clamps read columns_ and rows_, which must
// therefore stay declared first.
VirtualScreen::VirtualScreen(int columns, int rows, int cursorColumn, int cursorRow)
    : columns_(std::max(columns, 1)),
      rows_(std::max(rows, 1)),
      cells_(static_cast<std::size_t>(columns_ * rows_)),
      cursorColumn_(std::clamp(cursorColumn, 0, columns_ - 1)),
      cursorRow_(std::clamp(cursorRow, 0, rows_ - 1)),
      writeColumn_(cursorColumn_),
      writeRow_(cursorRow_) {}

Cell& VirtualScreen::at(int column, int row) {
  return cells_[static_cast<std::size_t>(row * columns_ + column)];
}

const Cell& VirtualScreen::cell(int column, int row) const {
  return cells_[static_cast<std::size_t>(row * columns_ + column)];
}

std::string VirtualScreen::rowText(int row) const {
  std::string text;
  for (int column = 0; column < columns_; ++column) {
    text.push_back(static_cast<char>(cell(column, row).character));
  }
  return text;
}

void VirtualScreen::lineFeed() {
  cursorColumn_ = 0;
  if (cursorRow_ + 1 < rows_) {
    ++cursorRow_;
    return;
  }
  // Moving the rows up leaves the old bottom row in place, so it has to be blanked separately.
  std::move(cells_.begin() + columns_, cells_.end(), cells_.begin());
  std::fill(cells_.end() - columns_, cells_.end(), Cell{});
}

void VirtualScreen::putPrinted(std::uint8_t character) {
  switch (character) {
    case '\n':
      lineFeed();
      return;
    case '\r':
      cursorColumn_ = 0;
      return;
    case '\t':
      // Tab stops are 8 columns apart and skipped cells keep their content: column 10 goes to 16,
      // and on 80 columns 75 goes to 79, not 80.
      cursorColumn_ = std::min((cursorColumn_ / 8 + 1) * 8, columns_ - 1);
      return;
    default:
      break;
  }
  at(cursorColumn_, cursorRow_) = Cell{character, kDefaultAttribute};
  // Wrapping at once keeps the cursor column below columns_, which the unchecked at() relies on
  // for the next character.
  if (++cursorColumn_ == columns_) lineFeed();
}

void VirtualScreen::print(std::string_view text) {
  for (char c : text) putPrinted(static_cast<std::uint8_t>(c));
  printed(text);
}

void VirtualScreen::readCursor(int& column, int& row) {
  column = cursorColumn_;
  row = cursorRow_;
}

void VirtualScreen::moveCursor(int column, int row) {
  cursorColumn_ = std::clamp(column, 0, columns_ - 1);
  cursorRow_ = std::clamp(row, 0, rows_ - 1);
}

void VirtualScreen::setWritePosition(int column, int row) {
  writeColumn_ = std::clamp(column, 0, columns_ - 1);
  writeRow_ = std::clamp(row, 0, rows_ - 1);
}

void VirtualScreen::writePosition(int& column, int& row) const {
  column = writeColumn_;
  row = writeRow_;
}

void VirtualScreen::writeDirect(std::string_view text) {
  for (char c : text) {
    at(writeColumn_, writeRow_) = Cell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(attribute_)};
    if (writeColumn_ == columns_ - 1) break;  // the rest is cut off
    ++writeColumn_;
  }
}

void VirtualScreen::writeRepeatedDirect(std::uint8_t character, int count) {
  // The run is cut at the row's end and a negative count draws nothing. The write position stays
  // put, unlike in writeDirect.
  const int end = std::min(writeColumn_ + count, columns_);
  for (int column = writeColumn_; column < end; ++column) {
    at(column, writeRow_) = Cell{character, static_cast<std::uint8_t>(attribute_)};
  }
}

void VirtualScreen::writeRepeatedBios(std::uint8_t character, int count) {
  // The BIOS write runs on across rows from the cursor, without scrolling.
  const int start = cursorRow_ * columns_ + cursorColumn_;
  // On 80 columns, a count of 4 from column 78 of row 0 covers cells 78 to 81, the last two being
  // in row 1. The cursor does not move.
  const int end = std::min(start + std::max(count, 0), columns_ * rows_);
  for (int i = start; i < end; ++i) {
    cells_[static_cast<std::size_t>(i)] = Cell{character, static_cast<std::uint8_t>(attribute_)};
  }
}

void VirtualScreen::clearRows(int top, int bottom) {
  top = std::max(top, 0);
  bottom = std::min(bottom, rows_ - 1);
  for (int row = top; row <= bottom; ++row) {
    for (int column = 0; column < columns_; ++column) {
      at(column, row) = Cell{' ', static_cast<std::uint8_t>(attribute_)};
    }
  }
}

int VirtualScreen::setTextAttribute(int attribute) {
  const int previous = attribute_;
  if (attribute != -1) attribute_ = attribute & 0xFF;
  return previous;
}

}  // namespace qrz::screen
