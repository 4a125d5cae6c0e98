// The terminal host: the dialogs, message boxes and help pane on a text
// terminal through curses, for a person at the keyboard and mouse. Keys
// follow the Windows dialog manager (see dialog_manager.h): Tab and
// Shift+Tab, arrows within a group, Space, Enter, Esc, Alt+letter (or Esc
// and the letter); a click focuses and clicks. PgUp and PgDn scroll the
// help pane where the focused control does not use them.
#pragma once

#include <vector>

#include "dialog/dialog_host.h"

namespace qrz {

class TerminalHost final : public DialogHost {
 public:
  TerminalHost() = default;
  ~TerminalHost() override;
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  // Takes the terminal over; false when there is none to take.
  bool start();
  // Gives the terminal back (also done on every way out of the program).
  void stop();

  void runModal(HWND dialog) override;
  int messageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
  ScreenSize screenSize() override;
  ScreenSize outerSize(HWND dialog) override;
  void showHelp(const HelpTopic& topic) override;
  void closeHelp() override;
  void setCursor(HCURSOR cursor) override;

 private:
  struct Open {
    HWND dialog = nullptr;
    bool messageBox = false;
  };

  void loop(HWND dialog);
  void redraw();
  void place(const Open& open);
  void click(HWND dialog, int col, int row);
  void wheel(HWND dialog, int col, int row, bool up);
  bool scrollsHelp(HWND dialog, int vk);

  std::vector<Open> open_;  // innermost last
  HelpTopic help_;
  bool helpOpen_ = false;
  int helpFirstLine_ = 0;
  bool busy_ = false;
};

}  // namespace qrz
