/*
 * Owns the one screen host of the process and passes printing and drawing on to it. initScreen
 * picks the host from QRZ_SCREEN and installs it, and the free functions reach it through
 * currentScreen, which puts in the host without a display if nothing was installed before.
 * Installing another host destroys the previous one, so a reference from currentScreen must not be
 * kept across useScreen.
 */
#include "text_screen.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "interrupt_exit.h"
#include "terminal_screen.h"
#include "virtual_screen.h"

namespace qrz::screen {
namespace {

// Standard output is a pipe or a file: text passes through as it is and
// nothing is drawn.
class NoDisplayScreen : public TextScreen {
 public:
  bool hasDisplay() const override { return false; }
  void print(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stdout); }
  int columns() const override { return 80; }
  int rows() const override { return 25; }
  void readCursor(int& column, int& row) override { column = row = 0; }
  void moveCursor(int, int) override {}
  void setWritePosition(int, int) override {}
  void writePosition(int& column, int& row) const override { column = row = 0; }
  void writeDirect(std::string_view) override {}
  void writeRepeatedDirect(std::uint8_t, int) override {}
  void writeRepeatedBios(std::uint8_t, int) override {}
  void clearRows(int, int) override {}
  // Answers 07 whatever was set, so a caller that saves and later puts back the attribute still
  // gets a valid value.
  int setTextAttribute(int) override { return kDefaultAttribute; }
};

// The in-memory screen of QRZ_SCREEN=virtual: what is printed still reaches
// standard output.
class EchoingVirtualScreen : public VirtualScreen {
 public:
  using VirtualScreen::VirtualScreen;

 protected:
  void printed(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stdout); }
};

std::unique_ptr<TextScreen> host;

void restoreAtExit() {
  if (host) host->restore();
}

std::unique_ptr<TextScreen> chooseHost() {
  const char* wanted = std::getenv("QRZ_SCREEN");
  std::string choice = wanted ? wanted : "";
  if (choice == "virtual") {
    // The cursor starts on the bottom row, 24, so the first line feed already scrolls the model.
    return std::make_unique<EchoingVirtualScreen>(80, 25, 0, 24);
  }
  // "terminal" has no test of its own: it acts like an unset or unknown value and falls through to
  // no display when no terminal can be opened.
  if (choice != "none") {
    if (auto terminal = openTerminalScreen()) return terminal;
  }
  return std::make_unique<NoDisplayScreen>();
}

}  // namespace

void initScreen() {
  useScreen(chooseHost());
  // Registered after host was constructed, so at exit it runs before host is destroyed.
  if (host->hasDisplay()) std::atexit(restoreAtExit);
  // With the default rows of -1 an interrupt only puts the display back, as no progress rows exist
  // yet.
  prepareInterruptDisplay();
}

void useScreen(std::unique_ptr<TextScreen> screen) { host = std::move(screen); }

TextScreen& currentScreen() {
  if (!host) host = std::make_unique<NoDisplayScreen>();
  return *host;
}

void TextScreen::prepareInterrupt(int top, int bottom) {
  interrupt::setDisplayText(interruptText(top, bottom));
}

void prepareInterruptDisplay(int top, int bottom) { currentScreen().prepareInterrupt(top, bottom); }

void consolePrint(std::string_view text) { currentScreen().print(text); }

void consolePrintf(const char* format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  va_list again;
  // The first vsnprintf uses up args, so a second pass over the arguments needs its own copy.
  va_copy(again, args);
  int length = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (length < 0) {
    va_end(again);
    return;
  }
  // The length excludes the closing null: 511 characters fit in small, 512 take the second pass.
  if (static_cast<std::size_t>(length) < sizeof small) {
    va_end(again);
    consolePrint(std::string_view(small, static_cast<std::size_t>(length)));
    return;
  }
  std::string large(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(large.data(), large.size(), format, again);
  va_end(again);
  large.resize(static_cast<std::size_t>(length));
  consolePrint(large);
}

}  // namespace qrz::screen
