/*
 * Feeds the sections of a parsed answer file, one after another, to whichever dialog or message
 * box is waiting. Dialogs and boxes draw on the same position, next_, so their sections must stand
 * in the order in which setup asks. Each section is checked against what is showing, then turned
 * into clicks and typing on the dialog's controls or into a box's button. Two drivers share this:
 * runModal and messageBox let a ReplayStop travel out to their caller, while dialogStarted,
 * dialogStep and boxShown keep it in stop_ and end their windows.
 */
#include "host/answer_host.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "dialog/message_box_kinds.h"
#include "dialog/win_calls.h"
#include "host/dialog_view.h"
#include "host/person_actions.h"
#include "setupdlg.h"
#include "shared_ops/dialog_ops.h"
#include "text_compare.h"

namespace qrz {

namespace {

std::string dialogShown(HWND dialog) {
  return "dialog " + std::to_string(dialogTemplateId(dialog)) + " \"" + windowText(dialog) + "\"";
}

std::string boxShowing(const std::string& text) { return "the message box \"" + encodeBoxText(text) + "\""; }

using Names = std::initializer_list<std::pair<const char*, int>>;

constexpr std::pair<const char*, int> kTypeButtons[] = {
    {"Personal", IDC_PERSONAL}, {"User", IDC_USER}, {"Shared", IDC_SHARED}, {"Copy", IDC_COPY}};
constexpr std::pair<const char*, int> kKindButtons[] = {{"Complete", IDC_COMPLETE}, {"Update", IDC_UPDATE}};

// The array is taken by reference so that its length is deduced. No match gives nullopt, which
// chooseSetupType turns into a stop at the entry's line.
template <std::size_t N>
std::optional<int> idOfName(const std::pair<const char*, int> (&names)[N], const std::string& name) {
  for (const auto& [each, id] : names) {
    if (sameTextIgnoringCase(name, each)) return id;
  }
  return std::nullopt;
}

std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

AnswerHost::AnswerHost(AnswerFile answers, std::string fileName, int lineCount,
                       std::function<std::string(int)> fontName)
    : answers_(std::move(answers)), fileName_(std::move(fileName)), lineCount_(lineCount),
      fontName_(std::move(fontName)) {}

// Counts two to the dialog unit both ways: 200 by 100 units give 400 by 200.
ScreenSize AnswerHost::outerSize(HWND dialog) {
  const ScreenSize units = dialogUnitsSize(dialog);
  return {units.width * 2, units.height * 2};
}

int AnswerHost::firstUnusedLine() const { return next_ < answers_.sections.size() ? answers_.sections[next_].line : 0; }

void AnswerHost::stop(int line, const std::string& problem, const std::string& showing) const {
  throw ReplayStop{fileName_ + " line " + std::to_string(line) + ": " + problem + "; setup shows " + showing};
}

// Past the last section the stop names lineCount_, as no section is left to point at. next_ moves
// on before the section is acted on, because a click made for it can raise a message box, which
// must be answered from the section after it.
const AnswerSection* AnswerHost::nextSection(const std::string& showing) {
  if (next_ >= answers_.sections.size()) stop(lineCount_, "the answer file ends here", showing);
  return &answers_.sections[next_++];
}

void AnswerHost::checkKeys(const AnswerSection& section, std::initializer_list<const char*> allowed,
                           const std::string& showing) const {
  for (const AnswerEntry& entry : section.entries) {
    const bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* key) { return entry.key == key; });
    if (!known) stop(entry.line, "unknown key \"" + entry.key + "\" in [" + section.name + "]", showing);
    // Addresses are compared, not values, so a repeated key is refused even when both lines say
    // the same.
    if (section.find(entry.key) != &entry) stop(entry.line, "\"" + entry.key + "\" is given twice", showing);
  }
}

// The id of the button the section names, or 0 when it names none (the
// dialog then goes on waiting for the next section).
int AnswerHost::buttonOf(const AnswerSection& section, Names names, const std::string& showing) const {
  const AnswerEntry* button = section.find("button");
  if (button == nullptr) return 0;
  for (const auto& [name, id] : names) {
    if (sameTextIgnoringCase(button->value, name)) return id;
  }
  stop(button->line, "unknown button \"" + button->value + "\"", showing);
}

// The type button first, then the kind button, each clicked whether or not
// it is selected already; both names are checked before anything is.
void AnswerHost::chooseSetupType(HWND dialog, const AnswerSection& section, const std::string& showing) const {
  const AnswerEntry* type = section.find("type");
  const AnswerEntry* kind = section.find("kind");
  // nullopt can mean a missing key or an unknown name; the checks on the entry pointers below tell
  // the two apart.
  const std::optional<int> typeId = type == nullptr ? std::nullopt : idOfName(kTypeButtons, type->value);
  const std::optional<int> kindId = kind == nullptr ? std::nullopt : idOfName(kKindButtons, kind->value);
  if (type != nullptr && !typeId) stop(type->line, "unknown type \"" + type->value + "\"", showing);
  if (kind != nullptr && !kindId) stop(kind->line, "unknown kind \"" + kind->value + "\"", showing);
  const std::pair<const AnswerEntry*, std::optional<int>> clicks[] = {{type, typeId}, {kind, kindId}};
  for (const auto& [entry, id] : clicks) {
    if (entry == nullptr) continue;
    // The id holds a value here, since an entry with an unknown name has already stopped the
    // replay. The button is looked up inside the loop so that the kind button is judged in the
    // state the type click left it in.
    HWND button = GetDlgItem(dialog, *id);
    if (button == nullptr || IsWindowEnabled(button) == 0) {
      stop(entry->line, entry->value + " cannot be chosen now", showing);
    }
    clickAsPerson(button);
  }
}

// Names are split at white space and matched by fontName_, which must number the sets as the list
// does. All names are resolved before the list is touched, so an unknown one leaves the selection
// as it was.
void AnswerHost::chooseFonts(HWND dialog, const AnswerEntry& fonts, const std::string& showing) const {
  HWND list = GetDlgItem(dialog, IDC_FONTLIST);
  const int count = list == nullptr ? 0 : static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
  std::vector<int> entries;
  for (const std::string& name : wordsOf(fonts.value)) {
    int found = -1;
    for (int i = 0; i < count && found < 0; ++i) {
      if (sameTextIgnoringCase(fontName_(i), name)) found = i;
    }
    if (found < 0) stop(fonts.line, "font set \"" + name + "\" is not in the list", showing);
    entries.push_back(found);
  }
  chooseEntriesAsPerson(list, entries);
}

void AnswerHost::answerDialog(HWND dialog, const AnswerSection& section, const std::string& showing) {
  const int templateId = dialogTemplateId(dialog);
  int button = 0;
  if (templateId == IDD_SETUPTYPE) {
    checkKeys(section, {"type", "kind", "button"}, showing);
    // The button's name is resolved before anything is clicked or typed, so a misspelt one stops
    // the replay with the dialog unchanged. The other branches keep this order too.
    button = buttonOf(section, {{"OK", IDOK}, {"Cancel", IDCANCEL}}, showing);
    chooseSetupType(dialog, section, showing);
  } else if (templateId == IDD_HOMEDIR || templateId == IDD_USERDIR) {
    checkKeys(section, {"directory", "button"}, showing);
    button = buttonOf(section, {{"OK", IDOK}, {"Cancel", IDCANCEL}}, showing);
    if (const AnswerEntry* directory = section.find("directory")) {
      typeAsPerson(dialog, GetDlgItem(dialog, templateId == IDD_HOMEDIR ? IDC_HOMEDIR : IDC_USERDIR),
                   directory->value);
    }
  } else if (templateId == IDD_FONTS) {
    checkKeys(section, {"fonts", "button"}, showing);
    button = buttonOf(section, {{"OK", IDOK}, {"Cancel", IDCANCEL}}, showing);
    if (const AnswerEntry* fonts = section.find("fonts")) chooseFonts(dialog, *fonts, showing);
  } else {
    checkKeys(section, {"button"}, showing);
    // Start and OK share IDOK, but the name has to fit the dialog: "OK" is unknown here, as
    // "Start" is in the branches above.
    button = buttonOf(section, {{"Start", IDOK}, {"Retry", IDC_RETRY}, {"Cancel", IDCANCEL}}, showing);
  }
  if (button != 0 && !dialogHasEnded(dialog)) {
    HWND control = GetDlgItem(dialog, button);
    if (control == nullptr || IsWindowEnabled(control) == 0) {
      // The entry exists, because a button id other than 0 can only have come from it.
      stop(section.find("button")->line, "that button cannot be pressed now", showing);
    }
    clickAsPerson(control);
  }
}

void AnswerHost::answerNext(HWND dialog) {
  const std::string showing = dialogShown(dialog);
  const AnswerSection& section = *nextSection(showing);
  const std::optional<int> answers = templateOfSection(section.name);
  // Tested ahead of the lookup's result, so that [message] gets its own explanation and is not
  // reported as unknown or as the wrong dialog.
  if (section.name == "message") stop(section.line, "[message] answers a message box", showing);
  if (!answers) stop(section.line, "unknown section [" + section.name + "]", showing);
  if (*answers != dialogTemplateId(dialog)) {
    stop(section.line, "[" + section.name + "] answers dialog " + std::to_string(*answers), showing);
  }
  answerDialog(dialog, section, showing);
}

int AnswerHost::answerBox(const std::string& text, UINT type) {
  // The box that reports the failure setup ends on is taken as read unless
  // the file answers it: its text is on standard error already.
  const bool answered = next_ < answers_.sections.size() && answers_.sections[next_].name == "message";
  if (finalMessageShowing() && !answered) return messageBoxDefaultButton(type);
  const std::string showing = boxShowing(text);
  const AnswerSection& section = *nextSection(showing);
  if (section.name != "message") stop(section.line, "[" + section.name + "] does not answer a message box", showing);
  checkKeys(section, {"answer", "text"}, showing);
  // The text is optional; where it is given, it has to equal the box's whole text once decoded,
  // which catches a run that has taken another course than the file expects.
  if (const AnswerEntry* expected = section.find("text"); expected != nullptr && decodeBoxText(expected->value) != text) {
    stop(expected->line, "the box's text is not \"" + expected->value + "\"", showing);
  }
  const AnswerEntry* answer = section.find("answer");
  if (answer == nullptr) stop(section.line, "the section gives no answer", showing);
  const std::optional<int> id = buttonIdOfName(answer->value);
  const std::vector<int> buttons = messageBoxButtons(type);
  // A name can be a valid button and still not be on this box: with MB_ABORTRETRYIGNORE, "Retry"
  // passes but "Yes" stops the replay.
  if (!id || std::find(buttons.begin(), buttons.end(), *id) == buttons.end()) {
    stop(answer->line, "the box has no button \"" + answer->value + "\"", showing);
  }
  return *id;
}

void AnswerHost::runModal(HWND dialog) {
  while (!dialogHasEnded(dialog)) {
    answerNext(dialog);
    // Handlers may post commands instead of acting at once, as actOnAnswer does with IDC_RETRY.
    // These must arrive before the next section is taken, or it would meet a dialog that has not
    // yet reacted, or one about to end.
    deliverPostedMessages(dialog);
  }
}

int AnswerHost::messageBox(HWND /*owner*/, const std::string& text, const std::string& /*caption*/, UINT type) {
  return answerBox(text, type);
}

// On USER32 a stop must not unwind through the system's modal loops: it is
// kept, and every dialog and box from then on ends at once with 0, which
// the wizard takes as no answer, until the program has ended.
void AnswerHost::keepStop(const ReplayStop& stop) {
  // Only the first reason is kept, as anything after it merely follows from the replay having
  // stopped.
  if (!stop_) stop_ = stop;
}

void AnswerHost::dialogStarted(HWND dialog) {
  if (stop_) {
    EndDialog(dialog, 0);
    return;
  }
  PostMessage(dialog, WM_APP, 0, 0);
}

// Takes one section per call, then posts WM_APP again while the dialog is open. Posting puts the
// next step behind messages the answer has already posted, which gives the order that runModal
// gets from deliverPostedMessages.
void AnswerHost::dialogStep(HWND dialog) {
  if (!stop_) {
    try {
      answerNext(dialog);
    } catch (const ReplayStop& stop) {
      keepStop(stop);
    }
  }
  if (stop_) {
    EndDialog(dialog, 0);
  } else if (!dialogHasEnded(dialog)) {
    PostMessage(dialog, WM_APP, 0, 0);
  }
}

void AnswerHost::boxShown(HWND box, const BoxContent& content) {
  int answer = 0;
  if (!stop_) {
    try {
      answer = answerBox(content.text, content.type);
    } catch (const ReplayStop& stop) {
      keepStop(stop);
    }
  }
  // 0 is no button's id, so it stands for a replay that has stopped. The click is posted, not
  // sent, so that this call returns before the box acts on it.
  HWND button = answer == 0 ? nullptr : GetDlgItem(box, answer);
  if (button == nullptr) {
    EndDialog(box, 0);
  } else {
    PostMessage(button, BM_CLICK, 0, 0);
  }
}

}  // namespace qrz
