/*
 * Passes the host's calls on to the inner host and tells the observers about them. A dialog is
 * watched by putting watchCommands in front of its window procedure. That function is static and
 * has no host object at hand, so the original procedure and the observers are looked up by window
 * in watchedDialogs(). dialogEnded is given no window, so `watching_` serves as a stack that names
 * the innermost dialog.
 */
#include "host/observed_host.h"

#include <cstdint>
#include <map>

#include "dialog/win_calls.h"

namespace qrz {

namespace {

struct Watched {
  WNDPROC original = nullptr;
  std::vector<HostObserver*> observers;
};

// The dialogs being watched now, innermost last (dialogs are modal, so a
// later one closes first).
std::map<HWND, Watched>& watchedDialogs() {
  static std::map<HWND, Watched> watched;
  return watched;
}

}  // namespace

LRESULT CALLBACK ObservedHost::watchCommands(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto found = watchedDialogs().find(window);
  if (found == watchedDialogs().end()) return 0;
  // A copy, because the command may end the dialog while the original procedure runs, and
  // dialogEnded then erases the entry.
  const Watched watched = found->second;
  if (message == WM_COMMAND) {
    for (HostObserver* observer : watched.observers) {
      // For a command from a control, lParam holds the control's window; it is 0 otherwise.
      observer->commandArrived(window, static_cast<int>(LOWORD(wParam)), HIWORD(wParam), lParam != 0);
    }
  }
  return CallWindowProc(watched.original, window, message, wParam, lParam);
}

void ObservedHost::watch(HWND dialog) {
  // Told before the procedure is replaced, so an observer hears of the dialog before any of its
  // commands.
  for (HostObserver* observer : observers_) observer->dialogOpened(dialog);
  const auto original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(dialog, GWLP_WNDPROC, reinterpret_cast<std::intptr_t>(&ObservedHost::watchCommands)));
  // The list of observers is copied here: one added later does not get the commands of a dialog
  // already open.
  watchedDialogs()[dialog] = {original, observers_};
  watching_.push_back(dialog);
}

void ObservedHost::runModal(HWND dialog) {
  watch(dialog);
  inner_.runModal(dialog);
}

void ObservedHost::dialogStarted(HWND dialog) {
  // Once a replay has stopped, a dialog that starts is not watched, so its commands are not
  // reported.
  if (!inner_.replayStopped()) watch(dialog);
  inner_.dialogStarted(dialog);
}

// The watch goes with the dialog's run: a window of the model outlives it
// and gets its own procedure back; USER32's is gone by now, and the call
// changes nothing.
void ObservedHost::dialogEnded(int templateId, INT_PTR result) {
  if (!watching_.empty()) {
    HWND dialog = watching_.back();
    watching_.pop_back();
    const auto found = watchedDialogs().find(dialog);
    if (found != watchedDialogs().end()) {
      SetWindowLongPtr(dialog, GWLP_WNDPROC, reinterpret_cast<std::intptr_t>(found->second.original));
      watchedDialogs().erase(found);
    }
    if (!inner_.replayStopped()) {
      for (HostObserver* observer : observers_) observer->dialogClosed(templateId, result);
    }
  }
  inner_.dialogEnded(templateId, result);
}

void ObservedHost::tellAnswered(HWND owner, const std::string& text, const std::string& caption, UINT type,
                                int answer) {
  for (HostObserver* observer : observers_) observer->messageAnswered(owner, text, caption, type, answer);
}

int ObservedHost::messageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  // The inner call returns when the box has been answered, so observers hear of it afterwards,
  // with the answer.
  const int answer = inner_.messageBox(owner, text, caption, type);
  tellAnswered(owner, text, caption, type, answer);
  return answer;
}

void ObservedHost::boxAnswered(const BoxContent& content, int answer) {
  if (!inner_.replayStopped()) tellAnswered(content.owner, content.text, content.caption, content.type, answer);
  inner_.boxAnswered(content, answer);
}

void ObservedHost::showHelp(const HelpTopic& topic) {
  inner_.showHelp(topic);
  for (HostObserver* observer : observers_) observer->helpShown(topic);
}

void ObservedHost::closeHelp() {
  inner_.closeHelp();
  for (HostObserver* observer : observers_) observer->helpClosed();
}

}  // namespace qrz
