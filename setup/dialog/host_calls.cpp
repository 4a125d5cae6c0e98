// The Win32 calls that reach the host or the program's resources: message
// boxes, the cursor and string resources; and the current host itself.
#include <algorithm>
#include <cstring>

#include "dialog_host.h"
#include "dialog_manager.h"
#include "message_box.h"
#include "program_resources.h"
#include "win_calls.h"
#include "window.h"

namespace qrz {

namespace {

// Shows nothing: a dialog ends at once with 0, a message box gives its
// default button. It stands in until a real host is set.
class SilentHost final : public DialogHost {
 public:
  void runModal(HWND dialog) override { EndDialog(dialog, 0); }
  int messageBox(HWND, const std::string&, const std::string&, UINT type) override {
    return messageBoxDefaultButton(type);
  }
  ScreenSize screenSize() override { return {640, 480}; }
  ScreenSize outerSize(HWND dialog) override { return {dialog->cx * 2, dialog->cy * 2}; }
  void showHelp(const HelpTopic&) override {}
  void closeHelp() override {}
  void setCursor(HCURSOR) override {}
};

// While a message box is open the dialog below it has no focus; as the box
// closes, the control that had it gets it back through the focus change
// that a control notices (an edit field that selects its text on it does
// so), as the Windows dialog manager restores the focus of a dialog that
// becomes active again.
class CoveredFocus {
 public:
  CoveredFocus() : dialog_(activeDialog()) {
    if (dialog_ == nullptr || dialog_->dialog->focus == nullptr) return;
    control_ = dialog_->dialog->focus;
    dialog_->dialog->focus = nullptr;
    SendMessage(control_, WM_KILLFOCUS, 0, 0);
  }
  ~CoveredFocus() {
    if (control_ != nullptr && dialog_->dialog->focus == nullptr) SetFocus(control_);
  }
  CoveredFocus(const CoveredFocus&) = delete;
  CoveredFocus& operator=(const CoveredFocus&) = delete;

 private:
  HWND dialog_;
  HWND control_ = nullptr;
};

SilentHost silentHost;
DialogHost* currentHost = &silentHost;
HCURSOR currentCursor = IDC_ARROW;

}  // namespace

DialogHost& dialogHost() { return *currentHost; }

void setDialogHost(DialogHost* host) { currentHost = host == nullptr ? &silentHost : host; }

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  const CoveredFocus covered;
  // Without a caption Windows titles the box "Error".
  return dialogHost().messageBox(owner, text == nullptr ? "" : text, caption == nullptr ? "Error" : caption, type);
}

HCURSOR LoadCursor(HINSTANCE /*instance*/, HCURSOR name) { return name; }

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR previous = currentCursor;
  currentCursor = cursor;
  if (cursor != previous) dialogHost().setCursor(cursor);
  return previous;
}

int LoadString(HINSTANCE /*instance*/, UINT id, char* buffer, int capacity) {
  if (buffer == nullptr || capacity <= 0) return 0;
  const auto& strings = programResources().strings;
  const auto found = strings.find(static_cast<int>(id));
  if (found == strings.end()) {
    buffer[0] = '\0';
    return 0;
  }
  const std::size_t length = std::min(found->second.size(), static_cast<std::size_t>(capacity) - 1);
  std::memcpy(buffer, found->second.data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

}  // namespace qrz
