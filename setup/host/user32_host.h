// The host of the Windows build's dialogs for a person: USER32 shows them
// and runs their loops, and the program's own window shows help. It is the
// current host until another is set.
#pragma once

#include "dialog/dialog_host.h"

namespace qrz {

class User32Host final : public DialogHost {
 public:
  // USER32 runs the dialogs' loops and shows the boxes itself.
  void runModal(HWND) override {}
  int messageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
  ScreenSize screenSize() override;
  ScreenSize outerSize(HWND dialog) override;
  void showHelp(const HelpTopic& topic) override;
  void closeHelp() override;
  void setCursor(HCURSOR) override {}
};

}  // namespace qrz
