#include "font_list.h"

#include "script_reader.h"
#include "session/setup_session.h"

namespace qrz {

void loadHomeFontList() {
  SetupSession& s = session();
  ScriptValue value;
  const std::size_t length = readProfileValue(s.homeIniPath.c_str(), "INSTALL", "FONTSDOVECTOR", value);
  s.fontsVector.assign(value.view());
  s.askFonts = s.installsHome == 1 || s.fontsVector.size() > 1 ? 1 : 0;
  s.activeFontList = &s.installedFontList;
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

}  // namespace qrz
