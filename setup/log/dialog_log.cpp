/*
 * Writes what a run's dialogs, message boxes and help windows show to the installation log, one
 * event per callback, with the controls of a dialog as further events after its "dialog" or
 * "button" event. Texts pass through logText, and the template id on the dialog events ties them
 * together. The one state kept between calls is whether help is open.
 */
#include "log/dialog_log.h"

#include <string>
#include <vector>

#include "dialog/win_calls.h"
#include "host/dialog_view.h"
#include "log/install_log.h"
#include "setupdlg.h"
#include "unattended/answer_file.h"

namespace qrz {

namespace {

const char* yesNo(bool value) { return value ? "yes" : "no"; }

std::string itemsOf(const std::vector<std::string>& items) {
  std::string text = "[";
  for (std::size_t i = 0; i < items.size(); ++i) text += (i == 0 ? "" : ",") + logText(items[i]);
  return text + "]";
}

std::string selectionOf(const std::vector<int>& selected) {
  std::string text = "[";
  for (std::size_t i = 0; i < selected.size(); ++i) text += (i == 0 ? "" : ",") + std::to_string(selected[i]);
  return text + "]";
}

void logControls(HWND dialog) {
  const std::string templateId = std::to_string(dialogTemplateId(dialog));
  for (const ControlView& control : dialogControls(dialog)) {
    std::vector<LogField> fields = {{"template", templateId},
                                    {"id", std::to_string(control.id)},
                                    {"class", control.className},
                                    {"text", logText(control.text)}};
    // The set of fields varies with the control: "checked" appears for radio buttons alone,
    // "items" and "selected" for lists alone, so a reader of the log must go by field name and not
    // by position.
    if (control.radioButton) fields.push_back({"checked", yesNo(control.checked)});
    fields.push_back({"enabled", yesNo(control.enabled)});
    fields.push_back({"focus", yesNo(control.focused)});
    if (control.list) {
      fields.push_back({"items", itemsOf(control.items)});
      fields.push_back({"selected", selectionOf(control.selected)});
    }
    logEvent("control", fields);
  }
}

const char* iconKind(UINT type) {
  // The type packs icon, button set and default button into one number, so the icon bits are
  // masked out before comparing: MB_YESNO | MB_ICONQUESTION gives "question" here and "yes-no" in
  // buttonSet.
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
  logEvent("dialog", {{"template", std::to_string(dialogTemplateId(dialog))}, {"caption", logText(windowText(dialog))}});
  logControls(dialog);
}

void DialogLog::commandArrived(HWND dialog, int id, unsigned code, bool fromControl) {
  // BN_CLICKED is 0, the code a menu command carries too, so `fromControl` is needed to tell a
  // real button press. Clicks on other controls, such as radio buttons, are not logged; their
  // state shows in the controls written with the next logged button.
  if (code != BN_CLICKED || !fromControl || (id != IDOK && id != IDCANCEL && id != IDC_RETRY)) return;
  logEvent("button", {{"template", std::to_string(dialogTemplateId(dialog))},
                      {"id", std::to_string(id)},
                      {"text", logText(windowText(GetDlgItem(dialog, id)))}});
  logControls(dialog);
}

void DialogLog::dialogClosed(int templateId, INT_PTR result) {
  logEvent("dialog-end", {{"template", std::to_string(templateId)}, {"result", std::to_string(result)}});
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
  // A close without help open writes nothing, and help shown twice before it is closed gives two
  // "help" events but one "help-closed".
  if (!helpOpen_) return;
  helpOpen_ = false;
  logEvent("help-closed");
}

}  // namespace qrz
