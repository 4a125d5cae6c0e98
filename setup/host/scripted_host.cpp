/*
 * Plays queued actions against dialogs and queued answers against message boxes, noting what
 * happened. The chained calls only fill the queues; runModal takes one action at a time, performs
 * it and delivers posted messages until the dialog has ended. A dialog opened from within an
 * action runs its own loop on the same queue, so the script lists the nested dialog's actions
 * right after the one that opens it. Problems are collected as failures rather than thrown.
 */
#include "host/scripted_host.h"

#include <algorithm>

#include "dialog/message_box.h"
#include "dialog/win_calls.h"
#include "host/person_actions.h"

namespace qrz {

namespace {

using Kind = ScriptAction::Kind;

ScriptAction actionOf(Kind kind, int control) {
  ScriptAction action;
  action.kind = kind;
  action.control = control;
  return action;
}

std::string nameOf(HWND dialog) {
  return dialog == nullptr || dialog->dialog == nullptr ? std::string("no dialog") : "dialog " + std::to_string(dialog->dialog->templateId);
}

}  // namespace

ScriptedHost& ScriptedHost::queue(ScriptAction action) {
  actions_.push_back(std::move(action));
  return *this;
}

ScriptedHost& ScriptedHost::type(int control, std::string text) {
  ScriptAction a = actionOf(Kind::Type, control);
  a.text = std::move(text);
  return queue(std::move(a));
}

ScriptedHost& ScriptedHost::click(int control) { return queue(actionOf(Kind::Click, control)); }

ScriptedHost& ScriptedHost::select(int control, std::vector<int> entries) {
  ScriptAction a = actionOf(Kind::Select, control);
  a.entries = std::move(entries);
  return queue(std::move(a));
}

ScriptedHost& ScriptedHost::key(KeyEvent key) {
  ScriptAction a = actionOf(Kind::Key, 0);
  a.key = key;
  return queue(std::move(a));
}

ScriptedHost& ScriptedHost::command(int control, unsigned notification) {
  ScriptAction a = actionOf(Kind::Command, control);
  a.notification = notification;
  return queue(std::move(a));
}

ScriptedHost& ScriptedHost::record(int control) { return queue(actionOf(Kind::Record, control)); }

// The check must hold a callable, since it is called without a test when its turn comes.
ScriptedHost& ScriptedHost::inspect(std::function<void(HWND dialog)> check) {
  ScriptAction a = actionOf(Kind::Inspect, 0);
  a.inspect = std::move(check);
  return queue(std::move(a));
}

ScriptedHost& ScriptedHost::answer(int buttonId) {
  answers_.push_back(buttonId);
  return *this;
}

// The control must belong to a dialog, whose template and focus are read here. The result is a
// copy and does not follow later changes.
ControlState ScriptedHost::stateOf(HWND control) {
  ControlState state;
  HWND dialog = dialogOf(control);
  state.templateId = dialog->dialog->templateId;
  state.control = control->id;
  state.text = control->text;
  state.checked = control->check == static_cast<int>(BST_CHECKED);
  state.enabled = control->enabled;
  state.visible = control->visible;
  state.focused = dialog->dialog->focus == control;
  state.items = control->list.items;
  // A combo box keeps its choice as one index, negative when nothing is chosen; list boxes mark
  // each entry instead, which the loop below collects.
  if (control->kind == WindowClass::ComboBox && control->list.current >= 0) {
    state.selected.push_back(control->list.current);
  }
  for (std::size_t i = 0; i < control->list.selected.size(); ++i) {
    if (control->list.selected[i]) state.selected.push_back(static_cast<int>(i));
  }
  return state;
}

void ScriptedHost::runModal(HWND dialog) {
  dialogs_.push_back({dialog->dialog->templateId, dialog->text, 0});
  // An index rather than a reference, because a nested dialog appends to dialogs_ and may move its
  // elements.
  const std::size_t index = dialogs_.size() - 1;
  while (!dialog->dialog->ended) {
    if (actions_.empty()) {
      fail("no action left while " + nameOf(dialog) + " was waiting");
      // Ending the dialog keeps a script that is too short from waiting forever; the 0 given here
      // becomes the recorded result.
      EndDialog(dialog, 0);
      break;
    }
    // The action leaves the queue before it is performed, so a dialog it opens starts with the
    // next one.
    const ScriptAction action = std::move(actions_.front());
    actions_.pop_front();
    perform(dialog, action);
    // A queued command is only posted by perform, so it reaches the dialog here, before the next
    // action.
    deliverPosted(dialog);
  }
  dialogs_[index].result = dialog->dialog->result;
}

void ScriptedHost::perform(HWND dialog, const ScriptAction& action) {
  // Keys, checks and commands come before the lookup of the control: the first two name no
  // control, and a command may carry an id that has none, in which case its lParam is 0.
  if (action.kind == Kind::Key) return dispatchKey(dialog, action.key);
  if (action.kind == Kind::Inspect) return action.inspect(dialog);
  if (action.kind == Kind::Command) {
    PostMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(action.control), action.notification),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, action.control)));
    return;
  }
  HWND control = GetDlgItem(dialog, action.control);
  if (control == nullptr) {
    // The action is used up all the same, and the script goes on with the next one.
    return fail(nameOf(dialog) + " has no control " + std::to_string(action.control));
  }
  switch (action.kind) {
    case Kind::Type: return typeInto(dialog, control, action.text);
    case Kind::Click: return clickAsPerson(control);
    case Kind::Select: return selectEntries(control, action.entries);
    case Kind::Record: states_.push_back(stateOf(control)); return;
    default: return;
  }
}

// As a person types: into a field that can take the focus, over its whole
// text, one character at a time.
void ScriptedHost::typeInto(HWND dialog, HWND control, const std::string& text) {
  if (!typeAsPerson(dialog, control, text)) {
    fail("control " + std::to_string(control->id) + " of " + nameOf(dialog) + " takes no typing");
  }
}

void ScriptedHost::selectEntries(HWND control, const std::vector<int>& entries) {
  chooseEntriesAsPerson(control, entries);
}

int ScriptedHost::messageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  HWND ownerDialog = dialogOf(owner);
  MessageRecord record{ownerDialog == nullptr || ownerDialog->dialog == nullptr ? 0 : ownerDialog->dialog->templateId,
                       caption, text, type, 0};
  // Answers have a queue apart from the actions, so a box that opens during an action takes no
  // action from the dialog.
  if (answers_.empty()) {
    fail("no answer for the message box \"" + text + "\" of " + nameOf(ownerDialog));
    // The box's default button lets the run go on after the failure is noted.
    record.answer = messageBoxDefaultButton(type);
  } else {
    record.answer = answers_.front();
    answers_.pop_front();
  }
  messages_.push_back(record);
  return record.answer;
}

void ScriptedHost::fail(const std::string& what) { failures_.push_back(what); }

}  // namespace qrz
