/*
 * Wraps another host and reports to observers by putting its own window procedure in front of the
 * dialog's while the dialog runs. runModal stores the replaced procedure and the observers in a
 * map keyed by window, and watchCommands finds them there, because a window procedure gets no
 * object.
 */
#include "host/observed_host.h"

#include <map>

#include "dialog/win_calls.h"
#include "dialog/window.h"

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

LRESULT ObservedHost::watchCommands(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto found = watchedDialogs().find(window);
  if (found == watchedDialogs().end()) return 0;
  // Copied, so the call below does not depend on the entry staying in the map while the dialog
  // handles the message.
  const Watched watched = found->second;
  if (message == WM_COMMAND) {
    for (HostObserver* observer : watched.observers) {
      observer->commandArrived(window, static_cast<int>(LOWORD(wParam)), HIWORD(wParam), lParam != 0);
    }
  }
  return CallWindowProc(watched.original, window, message, wParam, lParam);
}

void ObservedHost::runModal(HWND dialog) {
  for (HostObserver* observer : observers_) observer->dialogOpened(dialog);
  const auto original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(dialog, GWLP_WNDPROC, reinterpret_cast<std::intptr_t>(&ObservedHost::watchCommands)));
  // The observers are copied as they stand now; one added while this dialog is open hears only of
  // its closing and of later dialogs.
  watchedDialogs()[dialog] = {original, observers_};
  inner_.runModal(dialog);
  // The old procedure goes back before the entry is erased, since watchCommands answers 0 without
  // passing on messages for a window it cannot find.
  SetWindowLongPtr(dialog, GWLP_WNDPROC, reinterpret_cast<std::intptr_t>(original));
  watchedDialogs().erase(dialog);
  for (HostObserver* observer : observers_) observer->dialogClosed(dialog);
}

int ObservedHost::messageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  const int answer = inner_.messageBox(owner, text, caption, type);
  for (HostObserver* observer : observers_) observer->messageAnswered(owner, text, caption, type, answer);
  return answer;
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
