// The host of an unattended run: every dialog and message box is answered
// from an answer file, in order, as a person would answer them (a type
// button clicked, a field's text typed anew, list entries toggled, then the
// button pressed): through the dialog manager of the model, or with
// USER32's own messages one step at a time. Nothing is answered by guess:
// when the next section does not fit what is waiting, the replay stops: by
// throwing ReplayStop through the model's loops, or, on USER32, by ending
// every dialog and box with 0 and keeping the reason (stop()).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "dialog/dialog_host.h"
#include "unattended/answer_file.h"

namespace qrz {

// Why the replay stopped: "<file> line <n>: <problem>; setup shows <what>".
struct ReplayStop {
  std::string message;
};

class AnswerHost final : public DialogHost {
 public:
  // `fontName` gives the name of the font set at a position of the list
  // that dialog 500 shows.
  AnswerHost(AnswerFile answers, std::string fileName, int lineCount, std::function<std::string(int)> fontName);

  void runModal(HWND dialog) override;
  int messageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
  ScreenSize screenSize() override { return {640, 480}; }
  ScreenSize outerSize(HWND dialog) override;
  void showHelp(const HelpTopic&) override {}
  void closeHelp() override {}
  void setCursor(HCURSOR) override {}
  void dialogStarted(HWND dialog) override;
  void dialogStep(HWND dialog) override;
  void boxShown(HWND box, const BoxContent& content) override;
  bool replayStopped() const override { return stop_.has_value(); }

  // The header line of the first section not used yet; 0 when all were.
  int firstUnusedLine() const;
  // Why the replay stopped on USER32, if it did.
  const std::optional<ReplayStop>& stop() const { return stop_; }

 private:
  const AnswerSection* nextSection(const std::string& showing);
  // One section for the dialog that waits.
  void answerNext(HWND dialog);
  // The button that answers a box.
  int answerBox(const std::string& text, UINT type);
  void keepStop(const ReplayStop& stop);
  [[noreturn]] void stop(int line, const std::string& problem, const std::string& showing) const;
  void answerDialog(HWND dialog, const AnswerSection& section, const std::string& showing);
  void checkKeys(const AnswerSection& section, std::initializer_list<const char*> allowed,
                 const std::string& showing) const;
  int buttonOf(const AnswerSection& section, std::initializer_list<std::pair<const char*, int>> names,
               const std::string& showing) const;
  void chooseSetupType(HWND dialog, const AnswerSection& section, const std::string& showing) const;
  void chooseFonts(HWND dialog, const AnswerEntry& fonts, const std::string& showing) const;

  AnswerFile answers_;
  std::string fileName_;
  int lineCount_ = 0;
  std::function<std::string(int)> fontName_;
  std::size_t next_ = 0;
  std::optional<ReplayStop> stop_;
};

}  // namespace qrz
