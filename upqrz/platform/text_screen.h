// The text screen the progress display draws on, in place of the PC's video
// BIOS and text-mode video memory: rows and columns counted from 0, a
// hardware cursor, direct writes with an attribute that leave the cursor
// where it is, and blanking of whole rows.
//
// Three hosts stand behind it, chosen by initScreen:
// - a virtual screen, a grid of character and attribute cells kept in
//   memory, fed also by everything printed (QRZ_SCREEN=virtual, and tests);
// - a real terminal when standard output is one: the same model, drawn with
//   terminal control sequences;
// - no display when standard output is a pipe or a file: the cursor never
//   moves and nothing is written directly, so logs get clean text.
// Characters are code page 437 bytes; attribute 07 is the default colours.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qrz::screen {

inline constexpr int kDefaultAttribute = 0x07;

class TextScreen {
 public:
  virtual ~TextScreen() = default;

  // False only for the host without a display.
  virtual bool hasDisplay() const = 0;
  // Text printed on standard output, at the hardware cursor.
  virtual void print(std::string_view text) = 0;

  virtual int columns() const = 0;
  virtual int rows() const = 0;
  virtual void readCursor(int& column, int& row) = 0;
  virtual void moveCursor(int column, int row) = 0;
  virtual void setWritePosition(int column, int row) = 0;
  virtual void writePosition(int& column, int& row) const = 0;
  virtual void writeDirect(std::string_view text) = 0;
  virtual void writeRepeatedDirect(std::uint8_t character, int count) = 0;
  virtual void writeRepeatedBios(std::uint8_t character, int count) = 0;
  virtual void clearRows(int top, int bottom) = 0;
  // -1 only reports; any other value becomes the attribute of later
  // writes. Returns the previous attribute.
  virtual int setTextAttribute(int attribute) = 0;
  // Puts the display back as the program found it (colours, cursor).
  virtual void restore() {}
  // What restore() writes, after the rows top..bottom are blanked and the
  // cursor put at the start of row top (no rows when top < 0): the text an
  // interrupt leaves the display with, made ahead of it.
  virtual std::string interruptText(int top, int bottom) const {
    (void)top;
    (void)bottom;
    return {};
  }
  // Hands what an interrupt leaves on the display to the interrupt
  // clean-up (prepareInterruptDisplay); by default the text above.
  virtual void prepareInterrupt(int top, int bottom);
};

// Chooses the host: QRZ_SCREEN=virtual|terminal|none, otherwise a terminal
// when standard output is one and no display when it is not.
void initScreen();
// Installs a host (tests hand in a virtual screen).
void useScreen(std::unique_ptr<TextScreen> host);
TextScreen& currentScreen();

// Sets what an interrupt leaves on the display: the rows top..bottom
// blanked and the cursor at the start of row top, then the display put back
// (top < 0: only put back).
void prepareInterruptDisplay(int top = -1, int bottom = -1);

// Everything the unpacker prints goes through these, so that the screen
// model follows it and the text reaches the display before the next cursor
// movement.
void consolePrint(std::string_view text);
void consolePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The operations by the names the progress display uses.
inline void readCursor(int& column, int& row) { currentScreen().readCursor(column, row); }
inline void moveCursor(int column, int row) { currentScreen().moveCursor(column, row); }
inline void setWritePosition(int column, int row) { currentScreen().setWritePosition(column, row); }
inline void writeDirect(std::string_view text) { currentScreen().writeDirect(text); }
inline void writeRepeatedDirect(std::uint8_t c, int n) { currentScreen().writeRepeatedDirect(c, n); }
inline void writeRepeatedBios(std::uint8_t c, int n) { currentScreen().writeRepeatedBios(c, n); }
inline void clearRows(int top, int bottom) { currentScreen().clearRows(top, bottom); }
inline int setTextAttribute(int attribute) { return currentScreen().setTextAttribute(attribute); }

}  // namespace qrz::screen
