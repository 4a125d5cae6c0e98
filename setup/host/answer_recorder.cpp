/*
 * Turns what a person does in setup's dialogs and boxes into the text of an answer file that
 * AnswerHost can replay. dialogOpened notes the state a dialog comes up with, commandArrived
 * collects clicks and, on a button press, writes a section with only what differs from that state.
 * messageAnswered adds the boxes in between, so sections_ holds everything in the order it
 * happened. text() joins the sections, and writeTo puts them in place through a temporary file.
 */
#include "host/answer_recorder.h"

#include <cstdio>
#include <filesystem>

#include "dialog/win_calls.h"
#include "host/dialog_view.h"
#include "platform/fresh_file.h"
#include "setupdlg.h"
#include "unattended/answer_file.h"

namespace qrz {

namespace {

constexpr int kTypeIds[] = {IDC_PERSONAL, IDC_USER, IDC_SHARED, IDC_COPY};

// These names have to match the ones AnswerHost looks up for type and kind, or a recorded file
// would stop on replay.
const char* typeName(int id) {
  switch (id) {
    case IDC_PERSONAL: return "Personal";
    case IDC_USER: return "User";
    case IDC_SHARED: return "Shared";
    case IDC_COPY: return "Copy";
    case IDC_COMPLETE: return "Complete";
    case IDC_UPDATE: return "Update";
    default: return "?";
  }
}

std::string temporaryOf(const std::string& path) { return path + ".part"; }

// The temporary file beside `path`, made afresh: a name already there (left
// by a run that was killed, or a link someone placed) is removed, not
// written through.
std::FILE* createTemporary(const std::string& path) {
  const std::string temporary = temporaryOf(path);
  std::FILE* file = platform::createFreshFile(temporary);
  if (file == nullptr && std::remove(temporary.c_str()) == 0) file = platform::createFreshFile(temporary);
  return file;
}

bool isTypeButton(int id) { return id == IDC_PERSONAL || id == IDC_USER || id == IDC_SHARED || id == IDC_COPY; }
bool isKindButton(int id) { return id == IDC_COMPLETE || id == IDC_UPDATE; }

int checkedType(HWND dialog) {
  for (int id : kTypeIds) {
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) return id;
  }
  return 0;
}

HWND fieldOf(HWND dialog) {
  const int id = dialogTemplateId(dialog);
  return id == IDD_HOMEDIR ? GetDlgItem(dialog, IDC_HOMEDIR) : id == IDD_USERDIR ? GetDlgItem(dialog, IDC_USERDIR) : nullptr;
}

// Relies on commandArrived passing only IDOK, IDCANCEL and IDC_RETRY; any other id would be given
// one of these names.
const char* buttonName(int templateId, int id) {
  if (id == IDCANCEL) return "Cancel";
  if (templateId == IDD_CONFIRM) return id == IDOK ? "Start" : "Retry";
  return "OK";
}

}  // namespace

// Has to run once the dialog has filled its controls, or its own defaults would later be recorded
// as the person's entries.
void AnswerRecorder::dialogOpened(HWND dialog) {
  pending_ = {};
  chosenType_ = checkedType(dialog);
  if (HWND field = fieldOf(dialog)) fieldText_ = windowText(field);
  if (HWND list = GetDlgItem(dialog, IDC_FONTLIST); list != nullptr && dialogTemplateId(dialog) == IDD_FONTS) {
    fonts_ = listSelection(list);
  }
}

void AnswerRecorder::addSection(const char* name, const std::vector<std::pair<std::string, std::string>>& keys) {
  std::string section = std::string("[") + name + "]\n";
  for (const auto& [key, value] : keys) section += key + " = " + answerValueText(value) + "\n";
  sections_.push_back(section);
}

// A null button writes the clicks alone, as a section after which the replay leaves the dialog
// waiting for the next one. With no clicks pending either, nothing is written.
void AnswerRecorder::flushSetupType(const char* button) {
  std::vector<std::pair<std::string, std::string>> keys;
  if (pending_.type != 0) keys.emplace_back("type", typeName(pending_.type));
  if (pending_.kind != 0) keys.emplace_back("kind", typeName(pending_.kind));
  if (button != nullptr) keys.emplace_back("button", button);
  if (!keys.empty()) addSection("setup type", keys);
  pending_ = {};
}

std::string AnswerRecorder::selectedFontNames(const std::vector<bool>& selected) const {
  std::string names;
  for (std::size_t i = 0; i < selected.size(); ++i) {
    if (!selected[i]) continue;
    if (!names.empty()) names += ' ';
    names += fontName_(static_cast<int>(i));
  }
  return names;
}

void AnswerRecorder::pressed(HWND dialog, int id) {
  const int templateId = dialogTemplateId(dialog);
  const char* button = buttonName(templateId, id);
  if (templateId == IDD_SETUPTYPE) return flushSetupType(button);
  std::vector<std::pair<std::string, std::string>> keys;
  if (HWND field = fieldOf(dialog)) {
    if (const std::string text = windowText(field); text != fieldText_) {
      keys.emplace_back("directory", text);
      // The dialog may refuse the entry and stay open. Noting the text now means that a second OK
      // without retyping records the button alone.
      fieldText_ = text;
    }
  }
  if (HWND list = GetDlgItem(dialog, IDC_FONTLIST); list != nullptr && templateId == IDD_FONTS) {
    if (const std::vector<bool> selected = listSelection(list); selected != fonts_) {
      keys.emplace_back("fonts", selectedFontNames(selected));
      fonts_ = selected;
    }
  }
  keys.emplace_back("button", button);
  addSection(sectionOfTemplate(templateId), keys);
}

// Must be called before the dialog acts on the command, so that its section precedes that of any
// box the command raises.
void AnswerRecorder::commandArrived(HWND dialog, int id, unsigned code, bool fromControl) {
  // Commands the program posts itself, such as the IDC_RETRY from actOnAnswer, also carry code 0,
  // which is BN_CLICKED. Replaying the box's answer brings them about again, so recording them
  // would press twice.
  if (code != BN_CLICKED || !fromControl) return;
  if (dialogTemplateId(dialog) == IDD_SETUPTYPE && isTypeButton(id)) {
    // Two type clicks give what the second alone gives unless Copy's memory
    // of the Update choice differs: Copy chosen before them, or Copy twice.
    const bool copyInvolved = pending_.type == IDC_COPY || id == IDC_COPY;
    const bool copyTwice = pending_.type == IDC_COPY && id == IDC_COPY;
    // With Personal chosen, Copy then User collapses to User. With Copy chosen, User then Copy
    // does not: User is written as its own section and Copy becomes pending.
    const bool collapses =
        pending_.kind == 0 && (!copyInvolved || (pending_.typeBefore != IDC_COPY && !copyTwice));
    if (pending_.type != 0 && !collapses) flushSetupType(nullptr);
    // Reached with a kind click that had no type click before it. The replay clicks type before
    // kind within a section, so a type chosen after a kind needs a new section.
    if (pending_.kind != 0) flushSetupType(nullptr);
    // Set only at the first of a run of collapsed clicks, so it keeps the type chosen before them
    // all.
    if (pending_.type == 0) pending_.typeBefore = chosenType_;
    pending_.type = id;
    chosenType_ = id;
    return;
  }
  if (dialogTemplateId(dialog) == IDD_SETUPTYPE && isKindButton(id)) {
    pending_.kind = id;
    return;
  }
  if (id == IDOK || id == IDCANCEL || id == IDC_RETRY) pressed(dialog, id);
}

void AnswerRecorder::dialogClosed(int /*templateId*/, INT_PTR /*result*/) { pending_ = {}; }

void AnswerRecorder::messageAnswered(HWND, const std::string& text, const std::string&, UINT, int answer) {
  addSection("message", {{"answer", buttonNameOfId(answer)}, {"text", encodeBoxText(text)}});
}

std::string AnswerRecorder::text() const {
  std::string out = "; The answers of a setup run, recorded by setup --record.\n";
  for (const std::string& section : sections_) out += "\n" + section;
  return out;
}

// Tries the temporary file, not `path` itself, so a file already there keeps its contents.
bool AnswerRecorder::canWriteTo(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return false;
  std::FILE* probe = createTemporary(path);
  if (probe == nullptr) return false;
  std::fclose(probe);
  std::remove(temporaryOf(path).c_str());
  return true;
}

bool AnswerRecorder::writeTo(const std::string& path) const {
  const std::string temporary = temporaryOf(path);
  std::FILE* out = createTemporary(path);
  if (out == nullptr) return false;
  const std::string bytes = text();
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // fclose comes first in the condition so that the file is closed even after a short write; its
  // result counts because buffered bytes may reach the disk only then. `path` is replaced only
  // when both succeeded.
  if (std::fclose(out) == 0 && written && platform::replaceFile(temporary, path)) return true;
  std::remove(temporary.c_str());
  return false;
}

}  // namespace qrz
