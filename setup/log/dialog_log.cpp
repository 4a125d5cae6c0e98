/*
 * Turns what the dialog host reports into lines of the installation log. When a dialog opens and
 * when one of its main buttons is pressed, a summary line is followed by one "control" line per
 * control, so a reader can compare the two states. Message boxes, dialog ends and help each get a
 * line of their own. The only state kept between calls is whether help is open. Text goes through
 * logText, while numbers and fixed words are written bare.
 */
#include "log/dialog_log.h"

#include <string>
#include <vector>

#include "dialog/win_calls.h"
#include "dialog/window.h"
#include "log/install_log.h"
#include "setupdlg.h"
#include "unattended/answer_file.h"

namespace qrz {

namespace {

const char* yesNo(bool value) { return value ? "yes" : "no"; }

const char* className(const Window& control) {
  switch (control.kind) {
    case WindowClass::Button: return "button";
    case WindowClass::Edit: return "edit";
    case WindowClass::ListBox: return "listbox";
    case WindowClass::ComboBox: return "combobox";
    case WindowClass::Static: return "static";
    case WindowClass::Dialog: return "dialog";
  }
  return "?";
}

// Each item is quoted by logText, so a comma inside an item can't be taken for a separator: items
// A and B,C give ["A","B,C"].
std::string itemsOf(const ListState& list) {
  std::string items = "[";
  for (std::size_t i = 0; i < list.items.size(); ++i) items += (i == 0 ? "" : ",") + logText(list.items[i]);
  return items + "]";
}

// Zero-based indexes of what is selected, [] when nothing is. A combo box contributes its current
// index unless that is negative; the flags in list.selected are then added, so flags no, yes, yes
// give [1,2].
std::string selectionOf(const Window& control) {
  std::vector<int> selected;
  if (control.kind == WindowClass::ComboBox && control.list.current >= 0) selected.push_back(control.list.current);
  for (std::size_t i = 0; i < control.list.selected.size(); ++i) {
    if (control.list.selected[i]) selected.push_back(static_cast<int>(i));
  }
  std::string text = "[";
  for (std::size_t i = 0; i < selected.size(); ++i) text += (i == 0 ? "" : ",") + std::to_string(selected[i]);
  return text + "]";
}

// Writes the controls in the order the dialog holds them. The template number is repeated on each
// line so that a line can be matched to its dialog on its own; "checked" appears only for radio
// buttons, "items" and "selected" only for lists and combo boxes.
void logControls(HWND dialog) {
  const std::string templateId = std::to_string(dialog->dialog->templateId);
  for (const auto& control : dialog->dialog->controls) {
    std::vector<LogField> fields = {{"template", templateId},
                                    {"id", std::to_string(control->id)},
                                    {"class", className(*control)},
                                    {"text", logText(control->text)}};
    if (control->isRadioButton()) fields.push_back({"checked", yesNo(control->check == BST_CHECKED)});
    fields.push_back({"enabled", yesNo(control->enabled)});
    fields.push_back({"focus", yesNo(dialog->dialog->focus == control.get())});
    if (control->kind == WindowClass::ListBox || control->kind == WindowClass::ComboBox) {
      fields.push_back({"items", itemsOf(control->list)});
      fields.push_back({"selected", selectionOf(*control)});
    }
    logEvent("control", fields);
  }
}

// The mask strips the button and other bits first: MB_YESNO | MB_ICONQUESTION gives "question"
// here and "yes-no" in buttonSet.
const char* iconKind(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONINFORMATION: return "information";
    case MB_ICONQUESTION: return "question";
    case MB_ICONEXCLAMATION: return "exclamation";
    case MB_ICONHAND: return "error";
    default: return "plain";
  }
}

const char* buttonSet(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return "ok-cancel";
    case MB_ABORTRETRYIGNORE: return "abort-retry-ignore";
    case MB_YESNOCANCEL: return "yes-no-cancel";
    case MB_YESNO: return "yes-no";
    case MB_RETRYCANCEL: return "retry-cancel";
    default: return "ok";
  }
}

}  // namespace

void DialogLog::dialogOpened(HWND dialog) {
  logEvent("dialog", {{"template", std::to_string(dialog->dialog->templateId)}, {"caption", logText(dialog->text)}});
  logControls(dialog);
}

void DialogLog::commandArrived(HWND dialog, int id, unsigned code, bool fromControl) {
  // BN_CLICKED is 0, a code menu commands carry too, so fromControl is needed to tell a real
  // button press. Other ids, such as a radio button's, write nothing.
  if (code != BN_CLICKED || !fromControl || (id != IDOK && id != IDCANCEL && id != IDC_RETRY)) return;
  HWND button = GetDlgItem(dialog, id);
  // The text is logged as "" when the dialog has no control with this id.
  logEvent("button", {{"template", std::to_string(dialog->dialog->templateId)},
                      {"id", std::to_string(id)},
                      {"text", logText(button == nullptr ? "" : button->text)}});
  logControls(dialog);
}

// Reads the result from the dialog's own state, so the dialog must still exist when this is
// called.
void DialogLog::dialogClosed(HWND dialog) {
  logEvent("dialog-end", {{"template", std::to_string(dialog->dialog->templateId)},
                          {"result", std::to_string(dialog->dialog->result)}});
}

void DialogLog::messageAnswered(HWND, const std::string& text, const std::string& caption, UINT type, int answer) {
  logEvent("message", {{"kind", iconKind(type)},
                       {"buttons", buttonSet(type)},
                       {"caption", logText(caption)},
                       {"text", logText(text)},
                       {"answer", buttonNameOfId(answer)}});
}

void DialogLog::helpShown(const HelpTopic& topic) {
  helpOpen_ = true;
  logEvent("help", {{"context", std::to_string(topic.context)}, {"found", yesNo(topic.found)}});
}

void DialogLog::helpClosed() {
  // A close without help open writes nothing, so repeated closes give one line.
  if (!helpOpen_) return;
  helpOpen_ = false;
  logEvent("help-closed");
}

}  // namespace qrz
