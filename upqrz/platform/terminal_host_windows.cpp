// The terminal host on Windows: the console of standard output, drawn with
// the console's own calls, which every console has (a console without
// virtual-terminal processing, Wine's among them, shows control sequences
// as text). The model spans the console's window, its rows counted from the
// buffer row that is the model's row 0; printed text moves that origin as
// the console scrolls, so it is read back from the console's cursor.
// The console handler runs beside the program: each drawing holds it off
// (interrupt::Deferral), so that once it blanks the rows nothing is drawn
// after it.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "interrupt_exit.h"
#include "terminal_screen.h"

namespace qrz::screen {
namespace {

// What the console handler needs to blank the progress rows, kept where it
// can read it while the program goes on.
struct InterruptRows {
  std::atomic<HANDLE> console{nullptr};
  std::atomic<int> origin{0};
  std::atomic<int> columns{0};
  std::atomic<int> top{-1};
  std::atomic<int> bottom{-1};
  std::atomic<WORD> colours{0};
};
InterruptRows interruptRows;

void blankRowsOnInterrupt() {
  HANDLE console = interruptRows.console.load();
  const int origin = interruptRows.origin.load();
  const int top = interruptRows.top.load();
  const DWORD columns = static_cast<DWORD>(interruptRows.columns.load());
  for (int row = top; row >= 0 && row <= interruptRows.bottom.load(); ++row) {
    const COORD start{0, static_cast<SHORT>(origin + row)};
    DWORD done;
    ::FillConsoleOutputCharacterW(console, L' ', columns, start, &done);
    ::FillConsoleOutputAttribute(console, interruptRows.colours.load(), columns, start, &done);
  }
  if (top >= 0) ::SetConsoleCursorPosition(console, COORD{0, static_cast<SHORT>(origin + top)});
}

class ConsoleScreen : public TerminalScreen {
 public:
  ConsoleScreen(HANDLE console, const CONSOLE_SCREEN_BUFFER_INFO& info)
      : TerminalScreen(stdout, info.dwSize.X, info.srWindow.Bottom - info.srWindow.Top + 1,
                       info.dwCursorPosition.X, info.dwCursorPosition.Y - info.srWindow.Top, true),
        console_(console),
        colours_(info.wAttributes),
        origin_(info.dwCursorPosition.Y - cursorRow()) {  // the model's cursor row is within the window
    interruptRows.console = console;
    interruptRows.columns = columns();
    interruptRows.colours = colours_;
    interruptRows.origin = origin_;
  }

  // The console's colours and cursor are never changed: nothing to put back.
  void restore() override {}
  std::string interruptText(int, int) const override { return {}; }
  void prepareInterrupt(int top, int bottom) override {
    interruptRows.top = -1;
    interruptRows.bottom = bottom;
    interruptRows.top = top;
    interrupt::setDisplayText({});
    interrupt::setDisplayRestorer(blankRowsOnInterrupt);
  }

 protected:
  void printed(std::string_view text) override {
    interrupt::Deferral deferral;
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (::GetConsoleScreenBufferInfo(console_, &info)) {
      origin_ = info.dwCursorPosition.Y - cursorRow();
      interruptRows.origin = origin_;
    }
  }

  void drawCells(int column, int row, int count) override {
    if (count <= 0) return;
    std::vector<wchar_t> characters;
    std::vector<WORD> attributes;
    for (int i = 0; i < count; ++i) {
      const Cell& c = cell(column + i, row);
      wchar_t wide = L'?';
      const std::string shown = glyph(c.character);
      ::MultiByteToWideChar(CP_UTF8, 0, shown.data(), static_cast<int>(shown.size()), &wide, 1);
      characters.push_back(wide);
      attributes.push_back(c.attribute == kDefaultAttribute ? colours_ : c.attribute);
    }
    const COORD start = at(column, row);
    DWORD done;
    interrupt::Deferral deferral;
    ::WriteConsoleOutputCharacterW(console_, characters.data(), static_cast<DWORD>(count), start, &done);
    ::WriteConsoleOutputAttribute(console_, attributes.data(), static_cast<DWORD>(count), start, &done);
  }

  void showCursor() override {
    interrupt::Deferral deferral;
    ::SetConsoleCursorPosition(console_, at(cursorColumn(), cursorRow()));
  }

 private:
  COORD at(int column, int row) const { return COORD{static_cast<SHORT>(column), static_cast<SHORT>(origin_ + row)}; }

  HANDLE console_;
  WORD colours_;  // what the default attribute stands for: the console's own colours
  int origin_;
};

}  // namespace

std::unique_ptr<TextScreen> openTerminalScreen() {
  HANDLE console = ::GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info;
  DWORD mode;
  if (!::GetConsoleMode(console, &mode) || !::GetConsoleScreenBufferInfo(console, &info)) return nullptr;
  std::fflush(stdout);
  return std::make_unique<ConsoleScreen>(console, info);
}

}  // namespace qrz::screen
