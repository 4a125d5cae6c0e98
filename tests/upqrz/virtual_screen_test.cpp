/*
 * Drives small in-memory screens and compares their rows, cursor and attributes with results
 * worked out by hand. Printing moves the cursor, wraps and scrolls, while direct writes keep a
 * position of their own and stop at the right edge. The terminal checks only look up glyphs and
 * colour sequences.
 */
#include "platform/virtual_screen.h"

#include <gtest/gtest.h>

#include "platform/terminal_screen.h"

namespace qrz::screen {
namespace {

TEST(VirtualScreen, PrintingWrapsAndScrolls) {
  VirtualScreen s(10, 3, 0, 0);
  // Row 0 takes ten digits, AB wraps to row 1 and line2 lands on row 2; line3 needs a fourth row,
  // so everything moves up and the digits are lost.
  s.print("0123456789AB\nline2\nline3");
  EXPECT_EQ(s.rowText(0), "AB        ");
  EXPECT_EQ(s.rowText(1), "line2     ");
  EXPECT_EQ(s.rowText(2), "line3     ");
  int column, row;
  s.readCursor(column, row);
  EXPECT_EQ(column, 5);
  EXPECT_EQ(row, 2);
}

TEST(VirtualScreen, DirectWritesStopAtTheLastColumnAndKeepTheCursor) {
  VirtualScreen s(10, 3, 2, 2);
  s.setTextAttribute(0x1E);
  s.setWritePosition(6, 1);
  // Columns 6 to 9 take ABCD and EFG is dropped; the write position then rests on column 9, not
  // 10.
  s.writeDirect("ABCDEFG");
  EXPECT_EQ(s.rowText(1), "      ABCD");
  EXPECT_EQ(s.cell(9, 1).attribute, 0x1E);
  int column, row;
  s.writePosition(column, row);
  EXPECT_EQ(column, 9);
  s.readCursor(column, row);
  EXPECT_EQ(column, 2);
  EXPECT_EQ(row, 2);
  s.setWritePosition(8, 0);
  s.writeRepeatedDirect('#', 5);
  EXPECT_EQ(s.rowText(0), "        ##");
  EXPECT_EQ(s.setTextAttribute(-1), 0x1E);
}

TEST(VirtualScreen, BiosRepeatAndClearRows) {
  VirtualScreen s(4, 3, 0, 1);
  s.print("ab");
  s.moveCursor(0, 1);
  s.writeRepeatedBios(' ', 4);
  EXPECT_EQ(s.rowText(1), "    ");
  s.print("xy");
  s.clearRows(1, 2);
  EXPECT_EQ(s.rowText(1), "    ");
}

TEST(TerminalScreen, GlyphsAndColours) {
  TerminalScreen utf8(nullptr, 80, 25, 0, 0, true);
  TerminalScreen plain(nullptr, 80, 25, 0, 0, false);
  EXPECT_EQ(utf8.glyph(0xDB), "\u2588");
  EXPECT_EQ(utf8.glyph(0xB1), "\u2592");
  EXPECT_EQ(plain.glyph(0xDB), "#");
  EXPECT_EQ(plain.glyph(0xB1), ".");
  EXPECT_EQ(plain.glyph(0x1B), "?");  // never a control byte on the terminal
  EXPECT_EQ(TerminalScreen::colours(0x07), "\x1b[0m");
  // The high digit 1 is a blue background (44); the low digit E is 6 plus the bright bit, giving
  // 33 and 1.
  EXPECT_EQ(TerminalScreen::colours(0x1E), "\x1b[0;1;33;44m");
}

}  // namespace
}  // namespace qrz::screen
