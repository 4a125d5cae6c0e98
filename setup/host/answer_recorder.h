// Records what a person answers, as an answer file that replays the run:
// for each press of a dialog's button the settings the person changed
// before it, and for each message box its answer and text.
//
// Clicks of the setup type dialog are kept in their order: a section holds
// one type click and then one kind click, and a click that cannot follow
// in that order starts a section of its own without a button, so that the
// Copy rule (which remembers the Update choice) comes out the same on
// replay. Repeated type clicks collapse into the last one where that gives
// the same result: always without Copy among them, and with Copy unless
// Copy was chosen before them or is clicked twice.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/observed_host.h"

namespace qrz {

class AnswerRecorder final : public HostObserver {
 public:
  // `fontName` gives the name of the font set at a position of dialog
  // 500's list.
  explicit AnswerRecorder(std::function<std::string(int)> fontName) : fontName_(std::move(fontName)) {}

  void dialogOpened(HWND dialog) override;
  void commandArrived(HWND dialog, int id, unsigned code, bool fromControl) override;
  void dialogClosed(int templateId, INT_PTR result) override;
  void messageAnswered(HWND owner, const std::string& text, const std::string& caption, UINT type,
                       int answer) override;

  // The answer file so far.
  std::string text() const;
  // Writes it whole under a temporary name beside `path`, then renames it
  // into place; false when that fails (nothing is left behind).
  bool writeTo(const std::string& path) const;
  // Whether writeTo could write there: checked before the first dialog, so
  // a person does not answer every dialog for a file that is then lost.
  static bool canWriteTo(const std::string& path);

 private:
  struct Pending {
    int type = 0;        // the type button clicked, or 0
    int typeBefore = 0;  // the type that was chosen before that click
    int kind = 0;        // the kind button clicked, or 0
  };

  void addSection(const char* name, const std::vector<std::pair<std::string, std::string>>& keys);
  void flushSetupType(const char* button);
  void pressed(HWND dialog, int id);
  std::string selectedFontNames(const std::vector<bool>& selected) const;

  std::function<std::string(int)> fontName_;
  std::vector<std::string> sections_;
  Pending pending_;
  int chosenType_ = 0;       // dialog 600: the type button checked now
  std::string fieldText_;    // dialogs 100 and 200: the text as last answered
  std::vector<bool> fonts_;  // dialog 500: the selection as last answered
};

}  // namespace qrz
