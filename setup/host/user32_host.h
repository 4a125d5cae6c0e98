// The host of the Windows build's dialogs for a person: USER32 shows them
// and runs their loops, and the program's own window shows help. It is the
// current host until another is set.
#pragma once

#include "dialog/dialog_host.h"

namespace qrz {

class User32Host final : public DialogHost {
 public:
  // USER32 runs the dialogs' loops, shows the boxes and places the dialogs
  // itself: nothing of the Windows build asks a host for those.
  void runModal(HWND) override {}
  int messageBox(HWND, const std::string&, const std::string&, UINT) override { return 0; }
  ScreenSize screenSize() override { return {}; }
  ScreenSize outerSize(HWND) override { return {}; }
  void showHelp(const HelpTopic& topic) override;
  void closeHelp() override;
  void setCursor(HCURSOR) override {}
};

}  // namespace qrz
