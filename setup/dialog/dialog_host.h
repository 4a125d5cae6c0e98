// The host a dialog runs on: what puts dialogs, message boxes and the help
// pane in front of someone (or something) and feeds their answers back.
// Hosts hand keys and clicks to the dialog manager; the dialog logic only
// sees this interface.
#pragma once

#include <string>
#include <vector>

#include "win_types.h"

namespace qrz {

struct HelpTopic {
  int context = 0;                 // 0 for the contents
  std::vector<std::string> lines;  // the topic's text, or the note that it is missing
  bool found = false;
};

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// A message box as it is shown: its owner, text and caption, and its kind
// of buttons, icon and default button as MessageBox's flags.
struct BoxContent {
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  UINT type = 0;
};

class DialogHost {
 public:
  virtual ~DialogHost() = default;

  // Runs the modal loop of `dialog`, which has been created and initialised,
  // until it has ended.
  virtual void runModal(HWND dialog) = 0;
  // Shows a message box modal to the whole program; returns the button id.
  virtual int messageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) = 0;

  // Sizes in the host's own units, which centring and placement use.
  virtual ScreenSize screenSize() = 0;
  virtual ScreenSize outerSize(HWND dialog) = 0;

  virtual void showHelp(const HelpTopic& topic) = 0;
  virtual void closeHelp() = 0;
  virtual void setCursor(HCURSOR cursor) = 0;

  // Gives the screen back now, with the lines that waited for it, because
  // another program is about to be started on the terminal; a dialog or box
  // shown after it takes the screen again. A host that holds no screen
  // does nothing.
  virtual void releaseScreen() {}

  // The dialog's run has ended with `result` (after runModal).
  virtual void dialogEnded(int /*templateId*/, INT_PTR /*result*/) {}

  // Where USER32 runs the modal loops (the Windows build), it tells the host
  // what happens in them instead of calling runModal and messageBox: the
  // dialog has been made and initialised; the private message of a step
  // (WM_APP, which a host posts to the dialog) arrived; a message box has
  // been made, and it was answered with a button.
  virtual void dialogStarted(HWND /*dialog*/) {}
  virtual void dialogStep(HWND /*dialog*/) {}
  virtual void boxShown(HWND /*box*/, const BoxContent& /*content*/) {}
  virtual void boxAnswered(const BoxContent& /*content*/, int /*answer*/) {}

  // Once an unattended run has stopped (its answers did not fit), what
  // follows is only the run's end, not its events.
  virtual bool replayStopped() const { return false; }
};

// The host that runs the dialogs of this program. Without one, a host that
// shows nothing answers: dialogs end at once with 0, message boxes with
// their default button.
DialogHost& dialogHost();
void setDialogHost(DialogHost* host);  // nullptr: back to the host that shows nothing

}  // namespace qrz
