// A text screen kept in memory, like text-mode video memory: cells of a
// character and an attribute, a hardware cursor and a write position.
// Printed text moves the cursor as a console does: a line feed goes to the
// start of the next row, the bottom row scrolls the screen up, and a
// character in the last column wraps to the next row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "text_screen.h"

namespace qrz::screen {

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = kDefaultAttribute;
};

class VirtualScreen : public TextScreen {
 public:
  VirtualScreen(int columns, int rows, int cursorColumn = 0, int cursorRow = 0);

  bool hasDisplay() const override { return true; }
  void print(std::string_view text) override;
  int columns() const override { return columns_; }
  int rows() const override { return rows_; }
  void readCursor(int& column, int& row) override;
  void moveCursor(int column, int row) override;
  void setWritePosition(int column, int row) override;
  void writePosition(int& column, int& row) const override;
  void writeDirect(std::string_view text) override;
  void writeRepeatedDirect(std::uint8_t character, int count) override;
  void writeRepeatedBios(std::uint8_t character, int count) override;
  void clearRows(int top, int bottom) override;
  int setTextAttribute(int attribute) override;

  const Cell& cell(int column, int row) const;
  // The characters of a row, trailing blanks kept.
  std::string rowText(int row) const;

 protected:
  int cursorColumn() const { return cursorColumn_; }
  int cursorRow() const { return cursorRow_; }
  int attribute() const { return attribute_; }
  // Called with printed text once the model follows it; a host that shows
  // the screen sends the text on from here.
  virtual void printed(std::string_view text) { (void)text; }

 private:
  Cell& at(int column, int row);
  void putPrinted(std::uint8_t character);
  void lineFeed();

  int columns_;
  int rows_;
  std::vector<Cell> cells_;
  int cursorColumn_;
  int cursorRow_;
  int writeColumn_;
  int writeRow_;
  int attribute_ = kDefaultAttribute;
};

}  // namespace qrz::screen
