// The terminal host: the dialogs, message boxes and help window on a text
// terminal through curses, for a person at the keyboard and mouse.
//
// Keys follow the Windows dialog manager (see dialog_manager.h): Tab and
// Shift+Tab, arrows within a group, Space, Enter, Esc, Alt+letter (or Esc
// and then the letter within half a second). The host adds what a text
// terminal needs:
// - F1 presses the dialog's Help button. The help window then lies over
//   the dialog and takes the keys: Up and Down scroll it, PgUp and PgDn
//   (with Shift or without) page through it, Home and End go to either
//   end, F1 and Esc close it; its frame names the keys that scroll it.
// - Up, Down, PgUp, PgDn, Home and End scroll a focused multi-line text
//   box through its scroll bar, which a read-only filter leaves working.
// - A bracketed paste enters the focused edit field as text up to its
//   first line break and presses nothing.
// - Ctrl+L draws the whole screen again.
// - The bottom line names the keys that act in the dialog on top; while
//   the program works it says "Please wait...".
// - On a terminal smaller than what is on show, one notice names the size
//   needed and the size there is, and nothing takes input until it grows.
// A click focuses and clicks; the wheel scrolls lists, text boxes and the
// help window.
//
// While the host holds the screen, lines for standard error wait (see
// log/standard_error.h); they are written as it gives the screen back.
#pragma once

#include <string>
#include <vector>

#include "dialog/dialog_host.h"
#include "dialog/dialog_manager.h"
#include "host/terminal_help.h"
#include "host/terminal_layout.h"
#include "host/terminal_text.h"

namespace qrz {

struct InputEvent;

class TerminalHost final : public DialogHost {
 public:
  TerminalHost() = default;
  ~TerminalHost() override;
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  // Takes the terminal over; false when there is none to take (see
  // openScreen in terminal_screen.h).
  bool start();
  // Gives the terminal back and writes the lines that waited (the terminal
  // is also given back on every other way out of the program).
  void stop();

  void runModal(HWND dialog) override;
  int messageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
  // The screen less its bottom line, which names the keys.
  ScreenSize screenSize() override;
  ScreenSize outerSize(HWND dialog) override;
  void showHelp(const HelpTopic& topic) override;
  void closeHelp() override;
  void setCursor(HCURSOR cursor) override;
  void releaseScreen() override;

 private:
  struct Open {
    HWND dialog = nullptr;
    bool messageBox = false;
    std::string text;  // a message box's text, wrapped again when the screen's width changes
  };

  void loop(HWND dialog);
  void handle(HWND dialog, const InputEvent& input);
  void handleKey(HWND dialog, const KeyEvent& key);
  // `waiting`: the program waits for the person, so no busy mark shows.
  void redraw(bool waiting);
  ScreenSize neededSize();
  bool tooSmall();
  void place(const Open& open);
  void click(HWND dialog, int col, int row);
  void wheel(HWND dialog, int col, int row, bool up);
  // A dialog or box is to be shown: the screen is taken again after it was
  // released; false when it cannot be.
  bool haveScreen();
  void pressHelpButton(HWND dialog);
  void helpKey(const KeyEvent& key);
  void scrollHelp(int lines);
  HelpWindow helpWindow();
  std::string helpKeys();
  void paste(HWND dialog, const std::string& text);

  std::vector<Open> open_;  // innermost last
  HelpTopic help_;
  bool helpOpen_ = false;
  int helpFirstLine_ = 0;
  bool busy_ = false;
  bool started_ = false;  // the screen was taken once, so it may be taken again
};

}  // namespace qrz
