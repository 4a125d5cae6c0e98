// A host that hands everything to another host and tells observers what
// happens: a dialog opens (after its initialisation), a command reaches it
// (a click of a button, a radio button, a list), it closes; a message box
// is answered; help opens and closes. The installation log and the
// recording of an answer file are such observers. Commands are seen by a
// window procedure put in front of the dialog's, on the model's windows and
// on USER32's alike.
#pragma once

#include <string>
#include <vector>

#include "dialog/dialog_host.h"

namespace qrz {

class HostObserver {
 public:
  virtual ~HostObserver() = default;
  virtual void dialogOpened(HWND /*dialog*/) {}
  // Before the dialog's procedure sees the command; `fromControl` is false
  // for a command posted or sent without a control (the posted abort).
  virtual void commandArrived(HWND /*dialog*/, int /*id*/, unsigned /*code*/, bool /*fromControl*/) {}
  virtual void dialogClosed(int /*templateId*/, INT_PTR /*result*/) {}
  virtual void messageAnswered(HWND /*owner*/, const std::string& /*text*/, const std::string& /*caption*/,
                               UINT /*type*/, int /*answer*/) {}
  virtual void helpShown(const HelpTopic& /*topic*/) {}
  virtual void helpClosed() {}
};

class ObservedHost final : public DialogHost {
 public:
  explicit ObservedHost(DialogHost& inner) : inner_(inner) {}
  void addObserver(HostObserver* observer) { observers_.push_back(observer); }

  void runModal(HWND dialog) override;
  int messageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
  ScreenSize screenSize() override { return inner_.screenSize(); }
  ScreenSize outerSize(HWND dialog) override { return inner_.outerSize(dialog); }
  void showHelp(const HelpTopic& topic) override;
  void closeHelp() override;
  void setCursor(HCURSOR cursor) override { inner_.setCursor(cursor); }
  void releaseScreen() override { inner_.releaseScreen(); }
  void dialogEnded(int templateId, INT_PTR result) override;
  void dialogStarted(HWND dialog) override;
  void dialogStep(HWND dialog) override { inner_.dialogStep(dialog); }
  void boxShown(HWND box, const BoxContent& content) override { inner_.boxShown(box, content); }
  void boxAnswered(const BoxContent& content, int answer) override;
  bool replayStopped() const override { return inner_.replayStopped(); }

 private:
  static LRESULT CALLBACK watchCommands(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void watch(HWND dialog);
  void tellAnswered(HWND owner, const std::string& text, const std::string& caption, UINT type, int answer);

  DialogHost& inner_;
  std::vector<HostObserver*> observers_;
  std::vector<HWND> watching_;  // innermost last
};

}  // namespace qrz
