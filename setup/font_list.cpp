#include "font_list.h"

#include <algorithm>
#include <string_view>

#include "dialog/win_calls.h"
#include "registry_lookup.h"
#include "script_reader.h"
#include "session/setup_session.h"
#include "setupdlg.h"
#include "text_compare.h"
#include "version_check.h"

namespace qrz {

namespace {

const char* titleOf(const FontEntry* entry) { return entry->title ? entry->title.get() : ""; }

// A letter text without its first character, the misc letter.
std::string_view afterMiscLetter(std::string_view letters) { return letters.empty() ? letters : letters.substr(1); }

// One entry of list 505, selected when its letter is among `preselected`.
void addFont(HWND dialog, int index, const FontEntry* entry, std::string_view preselected) {
  SendDlgItemMessage(dialog, IDC_FONTLIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(titleOf(entry)));
  if (preselected.find(entry->letter) != std::string_view::npos) {
    SendDlgItemMessage(dialog, IDC_FONTLIST, LB_SETSEL, 1, index);
  }
}

// The first font set of the catalogue named `name`, letters A to Z in
// either case.
const FontEntry* catalogueEntryNamed(std::string_view name) {
  const SetupSession& s = session();
  for (int i = 0; i < s.fontCatalogueCount; ++i) {
    const FontEntry* entry = s.fontCatalogue[static_cast<std::size_t>(i)];
    if (sameTextIgnoringCase(name, entry->name)) return entry;
  }
  return nullptr;
}

void fillUserList(HWND dialog) {
  SetupSession& s = session();
  s.activeFontList = &s.installedFontList;
  s.selectedFontIndexes = s.installedSelectionIndexes.data();
  if (s.isUpdate == 1) readUserFontsPreselection(dialog);
  // The preselection letters follow the misc letter.
  const std::string_view preselected = s.isUpdate == 1 ? afterMiscLetter(s.userFontsVector.view()) : std::string_view();
  const int count = std::min(s.activeFontCount, static_cast<int>(kMaxFontSets));
  for (int i = 0; i < count; ++i) addFont(dialog, i, s.installedFontList[static_cast<std::size_t>(i)], preselected);
}

void fillCatalogueList(HWND dialog) {
  SetupSession& s = session();
  s.activeFontList = &s.fontCatalogue;
  s.selectedFontIndexes = s.catalogueSelectionIndexes.data();
  ScriptValue installed;
  if (s.isUpdate == 1) readInstallIniKey("FONTSDOVECTOR", installed);
  for (int i = 0; i < s.fontCatalogueCount; ++i) {
    addFont(dialog, i, s.fontCatalogue[static_cast<std::size_t>(i)], installed.view());
  }
}

}  // namespace

void loadHomeFontList() {
  SetupSession& s = session();
  ScriptValue value;
  const std::size_t length = readProfileValue(s.homeIniPath.c_str(), "INSTALL", "FONTSDOVECTOR", value);
  s.fontsVector.assign(value.view());
  s.askFonts = s.installsHome == 1 || s.fontsVector.size() > 1 ? 1 : 0;
  s.activeFontList = &s.installedFontList;
  if (s.askFonts == 0) {
    // Indexes an earlier pass chose may belong to the other list.
    s.selectedFontIndexes = s.installedSelectionIndexes.data();
    s.selectedFontCount = 0;
  }
  if (length == 0) return;
  // A letter that names no font set of the catalogue is left out, so every
  // place of the list holds one.
  int count = 0;
  for (std::size_t i = 1; i < s.fontsVector.size() && count < static_cast<int>(kMaxFontSets); ++i) {
    for (int j = 0; j < s.fontCatalogueCount; ++j) {
      FontEntry* entry = s.fontCatalogue[static_cast<std::size_t>(j)];
      if (entry->letter == s.fontsVector[i]) {
        s.installedFontList[static_cast<std::size_t>(count++)] = entry;
        break;
      }
    }
  }
  s.activeFontCount = count;
}

void fillFontList(HWND dialog) {
  if (session().setupType == SetupType::User) {
    fillUserList(dialog);
  } else {
    fillCatalogueList(dialog);
  }
}

const FontEntry* selectedFont(int position) {
  const SetupSession& s = session();
  if (s.activeFontList == nullptr || s.selectedFontIndexes == nullptr) return nullptr;
  if (position < 0 || position >= s.selectedFontCount) return nullptr;
  const int index = s.selectedFontIndexes[position];
  if (index < 0 || index >= static_cast<int>(kMaxFontSets)) return nullptr;
  return (*s.activeFontList)[static_cast<std::size_t>(index)];
}

void readUserFontsPreselection(HWND dialog) {
  SetupSession& s = session();
  s.userFontsVector.clear();
  s.userFontsVector.set(0, s.miscFontLetter);
  FixedText<kRegistryTextMax + 1> names;
  if (readRegistryValue(dialog, "USERFONTS", names) == 0) return;
  std::string_view rest = names.view();
  while (!rest.empty()) {
    const std::size_t blank = rest.find(' ');
    const FontEntry* entry = catalogueEntryNamed(rest.substr(0, blank));
    // A set named twice keeps one letter, so every set named finds room.
    if (entry != nullptr && s.userFontsVector.view().find(entry->letter, 1) == std::string_view::npos) {
      s.userFontsVector.append(std::string_view(&entry->letter, 1));
    }
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  }
}

}  // namespace qrz
