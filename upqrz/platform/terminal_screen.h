// The text screen on a real terminal: the virtual screen's model tells
// where the cursor is, and every change is drawn with control sequences.
// The cursor position is asked of the terminal once at start; from then on
// the model follows everything printed.
#pragma once

#include <cstdio>
#include <memory>

#include "virtual_screen.h"

namespace qrz::screen {

class TerminalScreen : public VirtualScreen {
 public:
  // `out` is the terminal; `utf8` draws the block characters as Unicode.
  TerminalScreen(std::FILE* out, int columns, int rows, int cursorColumn, int cursorRow,
                 bool utf8);

  void moveCursor(int column, int row) override;
  void writeDirect(std::string_view text) override;
  void writeRepeatedDirect(std::uint8_t character, int count) override;
  void writeRepeatedBios(std::uint8_t character, int count) override;
  void clearRows(int top, int bottom) override;
  void restore() override;
  std::string interruptText(int top, int bottom) const override;

  // How a code page 437 byte is drawn.
  std::string glyph(std::uint8_t character) const;
  // The colour sequence for a text attribute.
  static std::string colours(int attribute);

 protected:
  void printed(std::string_view text) override;
  // Draws `count` cells of the model from (column, row) on, leaving the
  // display's cursor where the model's hardware cursor is.
  virtual void drawCells(int column, int row, int count);
  // Puts the display's cursor where the model's is.
  virtual void showCursor();

 private:
  void emit(const std::string& text);
  static std::string cursorTo(int column, int row);

  std::FILE* out_;
  bool utf8_;
};

// A terminal host for standard output, sized and placed from the terminal
// itself (on Windows, the console, drawn with its own calls); nullptr when
// standard output is not a terminal.
std::unique_ptr<TextScreen> openTerminalScreen();

}  // namespace qrz::screen
