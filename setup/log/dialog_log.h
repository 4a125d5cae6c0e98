// The dialogs, message boxes and help of a run, in the installation log:
// each dialog as it opens and again as its button is pressed, with the
// text and state of every control; each box with its answer.
#pragma once

#include "host/observed_host.h"

namespace qrz {

class DialogLog final : public HostObserver {
 public:
  void dialogOpened(HWND dialog) override;
  void commandArrived(HWND dialog, int id, unsigned code, bool fromControl) override;
  void dialogClosed(int templateId, INT_PTR result) override;
  void messageAnswered(HWND owner, const std::string& text, const std::string& caption, UINT type,
                       int answer) override;
  void helpShown(const HelpTopic& topic) override;
  void helpClosed() override;

 private:
  bool helpOpen_ = false;
};

}  // namespace qrz
