// The terminal host: the dialogs, message boxes and help pane on a text
// terminal through curses, for a person at the keyboard and mouse.
//
// Keys follow the Windows dialog manager (see dialog_manager.h): Tab and
// Shift+Tab, arrows within a group, Space, Enter, Esc, Alt+letter (or Esc
// and then the letter within half a second). The host adds what a text
// terminal needs:
// - F1 presses the dialog's Help button and closes the help pane again;
//   PgUp and PgDn page through the pane where the focused control does
//   not use them, Shift+PgUp and Shift+PgDn always; the pane's frame
//   names the keys that scroll it.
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
// help pane.
#pragma once

#include <string>
#include <vector>

#include "dialog/dialog_host.h"
#include "dialog/dialog_manager.h"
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
  // Gives the terminal back (also done on every way out of the program).
  void stop();

  void runModal(HWND dialog) override;
  int messageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
  // The screen less its bottom line, which names the keys.
  ScreenSize screenSize() override;
  ScreenSize outerSize(HWND dialog) override;
  void showHelp(const HelpTopic& topic) override;
  void closeHelp() override;
  void setCursor(HCURSOR cursor) override;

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
  void toggleHelp(HWND dialog);
  bool scrollsHelp(HWND dialog, const KeyEvent& key);
  void scrollHelp(int lines);
  CellRect helpArea();
  HelpText helpPaneText();
  std::string helpKeys(HWND dialog);
  void paste(HWND dialog, const std::string& text);

  std::vector<Open> open_;  // innermost last
  HelpTopic help_;
  bool helpOpen_ = false;
  int helpFirstLine_ = 0;
  bool busy_ = false;
};

}  // namespace qrz
