#include "config_writer.h"

#include <string>
#include <string_view>

#include "directories.h"
#include "font_list.h"
#include "problem_lines.h"
#include "script_reader.h"
#include "session/setup_session.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

namespace {

constexpr const char* kUserInstallDir = "userins";
constexpr const char* kMiscFontDir = "misc";

// Paths are formed whole in texts of their own: the longest the limits
// allow (a 64-character user directory with "\user.ini", a font set's name
// under the font directory) do not fit the session's path buffer, and a
// cut path would name another file.
std::string homePath(std::string_view name) { return std::string(session().homeDir.view()) + "\\" + std::string(name); }

std::string userIniPath() { return std::string(session().userDir.view()) + "\\user.ini"; }

// Six characters: disks, source kind, installation kind, setup type, 1,
// and whether the installation is shared by all users.
FixedText<7> miscInfoCode() {
  const SetupSession& s = session();
  const char code[] = {static_cast<char>('0' + s.diskCount),
                       s.sourceKind,
                       static_cast<char>(s.installKind),
                       static_cast<char>(s.setupType),
                       '1',
                       s.sharedForAllUsers == 1 ? '1' : '0',
                       '\0'};
  return FixedText<7>(code);
}

// A name of [DIRECTORIES] in install.ins; empty when missing.
std::string directoryName(const char* key) {
  ScriptValue value;
  readDirectoryName(key, value);
  return std::string(value.view());
}

int writeProfileKey(HWND dialog, const char* section, const char* key, const char* value, const std::string& file,
                    const char* failure) {
  if (writeProfileString(section, key, value, file.c_str()) == 1) return 1;
  noteProblem(std::string(failure) + " (" + file + ")");
  showMessage(dialog, failure);
  return 0;
}

template <std::size_t N>
void appendLetter(FixedText<N>& letters, char letter) {
  letters.append(std::string_view(&letter, 1));
}

// A letter text that begins with the misc font set's letter.
void startWithMiscLetter(FixedText<17>& letters) {
  letters.clear();
  letters.set(0, session().miscFontLetter);
}

// The g2 directory under the home directory, and its key.
int makeProgramDirectory(HWND dialog) {
  const std::string name = directoryName("g2");
  if (name.empty()) return 0;
  const std::string path = homePath(name);
  if (!ensureDirectory(path)) return 0;
  return writeDirectoriesKey(dialog, "g2", (path + "\\").c_str());
}

int writeHomePart(HWND dialog) {
  SetupSession& s = session();
  if (writeFontDirectoryKey(dialog) == 0 || makeProgramDirectory(dialog) == 0 || makeFontDirectories(dialog) == 0) {
    return 0;
  }
  // A Shared setup's userins directory receives what later User setups
  // start from.
  if (s.installsUser == 0 && !ensureDirectory(homePath(kUserInstallDir))) return 0;
  return writeInstallIniKey(dialog, "DOVECTOR", s.doVector.c_str());
}

int writeUserPart(HWND dialog) {
  if (writeUserFontsKey(dialog) == 0) return 0;
  return writeUserIniKey(dialog, "DOVECTOR", session().doVector.c_str());
}

}  // namespace

int writeInstallIniKey(HWND dialog, const char* key, const char* value) {
  return writeProfileKey(dialog, "INSTALL", key, value, session().homeIniPath.c_str(),
                         "Error in writing to install.ini.");
}

int writeDirectoriesKey(HWND dialog, const char* key, const char* value) {
  return writeProfileKey(dialog, "DIRECTORIES", key, value, session().homeIniPath.c_str(),
                         "Error in writing to install.ini.");
}

int writeUserIniKey(HWND dialog, const char* key, const char* value) {
  return writeProfileKey(dialog, "INSTALL", key, value, userIniPath(), "Error in writing to user.ini.");
}

void mergeUserLetters() {
  SetupSession& s = session();
  for (char letter : s.userLetters.view()) {
    if (s.doVector.view().find(letter) == std::string_view::npos) appendLetter(s.doVector, letter);
  }
}

void buildDoVector() {
  SetupSession& s = session();
  s.doVector.clear();
  if (s.installsHome == 1) s.doVector.append(s.serverLetters.view());
  if (s.installsUser == 1) mergeUserLetters();
}

int writeFontDirectoryKey(HWND dialog) {
  SetupSession& s = session();
  const std::string name = directoryName("g3");
  if (name.empty()) return 0;
  const std::string path = homePath(name);
  // A home directory of at most 40 characters and g3 of at most 11 fit;
  // a longer path is refused rather than cut.
  if (!s.fontDirPath.assign(path)) return 0;
  return writeDirectoriesKey(dialog, "g3", (path + "\\").c_str());
}

int makeFontDirectories(HWND dialog) {
  SetupSession& s = session();
  const std::string fontDir(s.fontDirPath.view());
  if (!ensureDirectory(fontDir)) return 0;
  startWithMiscLetter(s.fontsVector);
  bool made = ensureDirectory(fontDir + "\\" + kMiscFontDir);
  for (int i = 0; made && i < s.selectedFontCount; ++i) {
    const FontEntry* entry = selectedFont(i);
    if (entry == nullptr) continue;
    appendLetter(s.fontsVector, entry->letter);
    made = ensureDirectory(fontDir + "\\" + entry->name);
  }
  if (!made) return 0;
  return writeInstallIniKey(dialog, "FONTSDOVECTOR", s.fontsVector.c_str());
}

int writeUserFontsKey(HWND dialog) {
  SetupSession& s = session();
  startWithMiscLetter(s.userFontsVector);
  for (int i = 0; i < s.selectedFontCount; ++i) {
    if (const FontEntry* entry = selectedFont(i)) appendLetter(s.userFontsVector, entry->letter);
  }
  return writeUserIniKey(dialog, "USERFONTS", s.userFontsVector.c_str());
}

int writeConfiguration(HWND dialog) {
  SetupSession& s = session();
  const FixedText<7> misc = miscInfoCode();
  buildDoVector();
  if (s.setupType != SetupType::Copy) {
    if (s.installsHome == 1 && writeHomePart(dialog) == 0) return 0;
    if (s.installsUser == 1 && writeUserPart(dialog) == 0) return 0;
  }
  const auto writeKey = s.installsUser == 1 ? writeUserIniKey : writeInstallIniKey;
  if (writeKey(dialog, "MISCINFO", misc.c_str()) == 0) return 0;
  return writeKey(dialog, "SRCDIR", s.sourceDir.c_str());
}

}  // namespace qrz
