// The exit confirmation and the question and information boxes.
#include "dialog/win_calls.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

namespace {

// The fixed title of the program: the hidden main window's caption.
constexpr const char* kProgramTitle = "Quorix/NT Setup";

const char* caption() { return session().windowTitle.get(); }

bool finalMessage = false;

}  // namespace

int confirmExit(HWND dialog) {
  FixedText<80> question;
  question.format("Are you sure you want to exit %s now?", kProgramTitle);
  if (MessageBox(dialog, question.c_str(), caption(), MB_YESNO | MB_ICONQUESTION) == IDYES) return 1;
  SetFocus(dialog);
  return 0;
}

int askYesNo(HWND owner, const char* question) {
  return MessageBox(owner, question, caption(), MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES ? 1 : 0;
}

// A question is never final: only an information box reports an end.
int showMessage(HWND owner, const char* text) {
  return MessageBox(owner, text, caption(), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}

FinalMessages::FinalMessages() : outer_(finalMessage) { finalMessage = true; }
FinalMessages::~FinalMessages() { finalMessage = outer_; }

int showFinalMessage(HWND owner, const char* text) {
  const FinalMessages final;
  return showMessage(owner, text);
}

bool finalMessageShowing() { return finalMessage; }

}  // namespace qrz
