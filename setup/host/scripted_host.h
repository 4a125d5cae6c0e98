// The scripted host: runs dialogs with no terminal, driven by a queue of
// actions (type into a control, click it, choose list entries, press a
// key, send a command, record or inspect the dialog) and a queue of
// answers for message boxes. It records every dialog opened, every control
// state asked for, every message box and every help request. When a dialog
// waits and no action is left, or a box has no answer, it notes a failure
// naming what was waiting and ends the dialog with 0.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "dialog/dialog_host.h"
#include "dialog/dialog_manager.h"

namespace qrz {

struct ScriptAction {
  enum class Kind { Type, Click, Select, Key, Command, Record, Inspect };
  Kind kind = Kind::Click;
  int control = 0;
  std::string text;
  std::vector<int> entries;
  KeyEvent key;
  unsigned notification = 0;
  std::function<void(HWND dialog)> inspect;
};

struct OpenedDialog {
  int templateId = 0;
  std::string caption;  // as the dialog's initialisation set it
  INT_PTR result = 0;
};

struct ControlState {
  int templateId = 0;
  int control = 0;
  std::string text;
  bool checked = false;
  bool enabled = false;
  bool visible = false;
  bool focused = false;
  std::vector<std::string> items;
  std::vector<int> selected;  // list boxes: selected entries; combo boxes: the chosen one
};

struct MessageRecord {
  int ownerTemplateId = 0;  // 0 when no dialog owns the box
  std::string caption;
  std::string text;
  UINT type = 0;
  int answer = 0;
};

struct HelpEvent {
  bool opened = false;  // false: closed
  HelpTopic topic;
};

class ScriptedHost final : public DialogHost {
 public:
  // Actions, in the order they are to happen.
  ScriptedHost& type(int control, std::string text);
  ScriptedHost& click(int control);
  ScriptedHost& select(int control, std::vector<int> entries);
  ScriptedHost& key(KeyEvent key);
  ScriptedHost& command(int control, unsigned notification = 0);
  ScriptedHost& record(int control);
  ScriptedHost& inspect(std::function<void(HWND dialog)> check);
  // Answers of message boxes, in order.
  ScriptedHost& answer(int buttonId);

  void setScreenSize(ScreenSize size) { screen_ = size; }

  const std::vector<OpenedDialog>& dialogs() const { return dialogs_; }
  const std::vector<ControlState>& states() const { return states_; }
  const std::vector<MessageRecord>& messages() const { return messages_; }
  const std::vector<HelpEvent>& help() const { return help_; }
  const std::vector<std::string>& failures() const { return failures_; }
  HCURSOR cursor() const { return cursor_; }
  std::size_t actionsLeft() const { return actions_.size(); }

  // The state of a control as the record action takes it.
  static ControlState stateOf(HWND control);

  void runModal(HWND dialog) override;
  int messageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
  ScreenSize screenSize() override { return screen_; }
  // Outer size in pixels of a system font of 8 by 16: two pixels to a unit.
  ScreenSize outerSize(HWND dialog) override { return {dialog->cx * 2, dialog->cy * 2}; }
  void showHelp(const HelpTopic& topic) override { help_.push_back({true, topic}); }
  void closeHelp() override { help_.push_back({false, {}}); }
  void setCursor(HCURSOR cursor) override { cursor_ = cursor; }
  // Holds no screen: the calls are only counted.
  void releaseScreen() override { ++screenReleases_; }
  int screenReleases() const { return screenReleases_; }

 private:
  ScriptedHost& queue(ScriptAction action);
  void perform(HWND dialog, const ScriptAction& action);
  void typeInto(HWND dialog, HWND control, const std::string& text);
  void selectEntries(HWND control, const std::vector<int>& entries);
  void fail(const std::string& what);

  std::deque<ScriptAction> actions_;
  std::deque<int> answers_;
  std::vector<OpenedDialog> dialogs_;
  std::vector<ControlState> states_;
  std::vector<MessageRecord> messages_;
  std::vector<HelpEvent> help_;
  std::vector<std::string> failures_;
  ScreenSize screen_{640, 480};
  HCURSOR cursor_ = IDC_ARROW;
  int screenReleases_ = 0;
};

}  // namespace qrz
