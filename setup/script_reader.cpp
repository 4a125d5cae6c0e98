#include "script_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/drive_paths.h"
#include "platform/file_names.h"
#include "platform/file_services.h"
#include "platform/profile_functions.h"
#include "problem_lines.h"
#include "registry_lookup.h"
#include "text_compare.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

namespace {

// Reads go through a buffer far larger than any field, so the length of a
// value or a key list is known exactly and a long one is refused, not cut.
constexpr std::uint32_t kProbeBytes = 16 * 1024;

constexpr std::size_t kG2Max = 15;
constexpr std::size_t kG3Max = 11;
constexpr std::size_t kDescriptionMax = 1023;
constexpr std::uint32_t kMaxDisks = 9;  // one digit in MISCINFO

const char* scriptFile() {
  const SetupSession& s = session();
  return s.scriptPath != nullptr ? s.scriptPath : s.scriptPathBuffer.c_str();
}

// The key names of a section as the profile reader lists them, and the
// bytes they take with the NUL after each and the one that ends the list.
struct KeyList {
  std::vector<std::string> names;
  std::size_t bytes = 1;
  bool complete = true;  // false when even the probe could not hold it
};

KeyList readKeyList(const char* section) {
  std::vector<char> buffer(kProbeBytes);
  const std::uint32_t length =
      platform::GetPrivateProfileStringA(section, nullptr, "", buffer.data(), kProbeBytes, scriptFile());
  KeyList list;
  list.complete = length < kProbeBytes - 2;
  for (std::size_t at = 0; at < length;) {
    const std::string name(buffer.data() + at);
    if (name.empty()) break;
    list.names.push_back(name);
    list.bytes += name.size() + 1;
    at += name.size() + 1;
  }
  return list;
}

bool fits(const KeyList& list, std::size_t maxNames, std::size_t maxBytes) {
  return list.complete && list.names.size() <= maxNames && list.bytes <= maxBytes;
}

// A text read straight into its field, cut to the field (display texts).
template <std::size_t N>
std::size_t readCutText(const char* section, const char* key, FixedText<N>& field) {
  const std::uint32_t length = platform::GetPrivateProfileStringA(section, key, "", field.buffer(), N, scriptFile());
  field.syncLength();
  return length;
}

std::uint32_t readScriptInt(const char* section, const char* key) {
  return platform::GetPrivateProfileIntA(section, key, 0, scriptFile());
}

std::uint32_t saturatingAdd(std::uint32_t total, std::uint32_t size) {
  const std::uint32_t room = std::numeric_limits<std::uint32_t>::max() - total;
  return size > room ? std::numeric_limits<std::uint32_t>::max() : total + size;
}

// "Bad .ins file", with the reason on standard error for the kit's author.
int refuseScript(HWND owner, const std::string& reason) {
  noteProblem(std::string("Bad .ins file ") + scriptFile() + ": " + reason);
  showFinalMessage(owner, "Bad .ins file");
  return 0;
}

std::string keyName(const char* section, const char* key) { return std::string("[") + section + "] " + key; }

std::string missing(const char* section, const char* key) {
  return keyName(section, key) + " is missing or empty";
}

std::string tooLong(const char* section, const char* key, std::size_t max) {
  return keyName(section, key) + " is longer than " + std::to_string(max) + " characters";
}

// A required value that must fit its field whole.
template <std::size_t N>
bool readWholeValue(const char* section, const char* key, FixedText<N>& field, std::string& reason) {
  ScriptValue value;
  const std::size_t length = readScriptValue(section, key, value);
  if (length == 0) {
    reason = missing(section, key);
  } else if (length > FixedText<N>::maxLength || length > kScriptValueMax) {
    reason = tooLong(section, key, std::min(FixedText<N>::maxLength, kScriptValueMax));
  } else {
    field.assign(value.view());
    return true;
  }
  return false;
}

// A key name as a problem line may show it: control bytes as \xHH, so a
// script cannot send control sequences to the terminal.
std::string shownName(std::string_view name) {
  std::string shown;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      shown += c;
      continue;
    }
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    shown += escaped;
  }
  return shown;
}

// The [DIRECTORIES] names are placed below the home directory. Only
// relative names, without "." or "..", in the names Windows allows, keep
// every path formed from them below it and in one spelling.
bool directoryNameIsRelative(const char* key, std::string_view name, std::string& reason) {
  if (platform::isRelativeFolderPath(name)) return true;
  reason = keyName("DIRECTORIES", key) +
           " must name a folder below the home directory: no drive, no leading, trailing or doubled backslash, "
           "no . or .. and no character a Windows name cannot hold";
  return false;
}

// A directory name the writer reads later: when present it must fit and
// be relative.
bool directoryNameFits(const char* key, std::size_t max, std::string& reason) {
  ScriptValue value;
  const std::size_t length = readDirectoryName(key, value);
  if (length > max) {
    reason = tooLong("DIRECTORIES", key, max);
    return false;
  }
  return length == 0 || directoryNameIsRelative(key, value.view(), reason);
}

// A font set's name is also its folder's, and a component's is shown as
// a name: neither may lead anywhere else.
bool keyNamesArePlain(const char* section, const KeyList& list, const char* what, std::string& reason) {
  for (const std::string& name : list.names) {
    if (platform::isPlainFileName(name)) continue;
    reason = "[" + std::string(section) + "] " + shownName(name) + ": " + what +
             " must be a plain file name (no \\, /, :, . or .., no character a Windows name cannot hold)";
    return false;
  }
  return true;
}

// A size in Kb as the value begins: no sign before its digits, and no
// more than 32 bits of them, so no size is read as another by wrapping.
bool sizeIsSound(const char* section, const char* key, std::string& reason) {
  std::vector<char> value(kProbeBytes);
  platform::GetPrivateProfileStringA(section, key, "", value.data(), kProbeBytes, scriptFile());
  const char* at = value.data();
  while (*at == ' ' || *at == '\t') ++at;
  std::uint64_t size = 0;
  bool sound = *at != '-';
  for (; sound && *at >= '0' && *at <= '9'; ++at) {
    size = size * 10 + static_cast<std::uint64_t>(*at - '0');
    sound = size <= std::numeric_limits<std::uint32_t>::max();
  }
  if (!sound) reason = keyName(section, key) + ": the size must be a number of Kb below 4294967296";
  return sound;
}

// Every component at start, so that Start never meets a fault of the
// script it could not name.
bool componentsFit(const char* section, std::string& reason) {
  const KeyList list = readKeyList(section);
  if (!fits(list, kMaxComponents, kComponentKeyListBytes)) {
    reason = "[" + std::string(section) + "] holds more than " + std::to_string(kMaxComponents) +
             " components or key names of more than " + std::to_string(kComponentKeyListBytes) + " bytes";
    return false;
  }
  if (!keyNamesArePlain(section, list, "a component's name", reason)) return false;
  for (const std::string& key : list.names) {
    ScriptValue value;
    if (readScriptValue(section, key.c_str(), value) == 0) {
      reason = missing(section, key.c_str());
      return false;
    }
    if (!sizeIsSound(section, key.c_str(), reason)) return false;
  }
  return true;
}

// A drive letter, ":" and "\\".
bool isFullPath(std::string_view path) {
  return path.size() >= 3 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
         path[1] == ':' && path[2] == '\\';
}

// An administrator's default home lies under win32app on the Windows
// drive: C:\WINDOWS and c:\apps\prog give C:\win32app\apps\prog.
bool moveHomeUnderWin32app(std::string& reason) {
  SetupSession& s = session();
  char windows[ScriptValue::capacity] = {};
  const std::uint32_t length = platform::GetWindowsDirectoryA(windows, sizeof windows);
  if (length == 0 || length >= sizeof windows) {
    reason = "the Windows directory cannot be determined";
    return false;
  }
  const char* fromBackslash = std::strchr(s.defaultHomeDir.c_str(), '\\');
  if (!isFullPath(s.defaultHomeDir.view()) || fromBackslash == nullptr) {
    reason = "[setup] PROTO is not a full path, so it cannot be placed under win32app";
    return false;
  }
  FixedText<decltype(s.defaultHomeDir)::capacity> moved;
  moved.assign(std::string_view(windows, 3));
  moved.append("win32app");
  const bool whole = moved.append(fromBackslash);
  if (!whole || moved.size() > kScriptValueMax) {
    reason = "[setup] PROTO under win32app is longer than " + std::to_string(kScriptValueMax) + " characters";
    return false;
  }
  s.defaultHomeDir = moved;
  return true;
}

void buildWindowTitle(HWND owner) {
  SetupSession& s = session();
  s.scratchText.format("%s %s - Setup", s.productName.c_str(), s.setupVersion.c_str());
  s.windowTitle = duplicateText(owner, s.scratchText.c_str());
}

bool readDiskCount(std::string& reason) {
  SetupSession& s = session();
  // The whole number counts, not only its low 8 bits: 257 disks are not 1.
  const std::uint32_t disks = readScriptInt("setup", "NDISKS");
  s.diskCount = static_cast<std::uint8_t>(disks & 0xFF);
  if (disks >= 1 && disks <= kMaxDisks) return true;
  reason = "[setup] NDISKS must be a number of disks from 1 to " + std::to_string(kMaxDisks);
  return false;
}

// One [FONTS] key: the misc set's letter, or an entry of the catalogue.
bool readFontEntry(HWND owner, const char* name, std::string& reason) {
  SetupSession& s = session();
  FixedText<256> firstLine;
  if (platform::GetPrivateProfileStringA(name, "L1", "", firstLine.buffer(), 256, scriptFile()) == 0) {
    reason = "[FONTS] " + std::string(name) + ": its section [" + name + "] has no L1 line";
    return false;
  }
  firstLine.syncLength();
  if (platform::GetPrivateProfileStringA("FONTS", name, "", s.valueBuffer.buffer(), 256, scriptFile()) == 0) {
    reason = missing("FONTS", name);
    return false;
  }
  s.valueBuffer.syncLength();
  const char letter = s.valueBuffer[s.valueBuffer.size() - 1];
  if (sameTextIgnoringCase(name, "misc")) {
    s.miscFontLetter = letter;
    return true;
  }
  if (!sizeIsSound("FONTS", name, reason)) return false;
  auto entry = std::make_unique<FontEntry>();
  entry->name = name;
  entry->title = duplicateText(owner, firstLine.c_str());
  entry->sizeKb = readScriptInt("FONTS", name);
  entry->letter = letter;
  entry->description = readFontDescription(owner, name, scriptFile());
  s.fontCatalogue[static_cast<std::size_t>(s.fontCatalogueCount++)] = entry.get();
  s.fontEntryStore.push_back(std::move(entry));
  return true;
}

// The [FONTS] key names into fontKeyBuffer, which the entries point into.
void copyFontKeys(const KeyList& list) {
  SetupSession& s = session();
  s.fontKeyBuffer.fill('\0');
  std::size_t at = 0;
  for (const std::string& name : list.names) {
    std::memcpy(s.fontKeyBuffer.data() + at, name.c_str(), name.size() + 1);
    at += name.size() + 1;
  }
}

std::size_t countFontSets(const KeyList& list) {
  std::size_t count = 0;
  for (const std::string& name : list.names) count += !sameTextIgnoringCase(name, "misc") ? 1 : 0;
  return count;
}

bool loadFontCatalogue(HWND owner, std::string& reason) {
  SetupSession& s = session();
  const KeyList list = readKeyList("FONTS");
  if (!fits(list, list.names.size(), kFontKeyListBytes)) {
    reason = "[FONTS] key names take more than " + std::to_string(kFontKeyListBytes) + " bytes";
    return false;
  }
  const std::size_t fontSets = countFontSets(list);
  if (fontSets > kMaxFontSets) {
    reason = "[FONTS] holds more than " + std::to_string(kMaxFontSets) + " font sets besides misc";
    return false;
  }
  // Every letter code of font sets starts with the misc letter, and a later
  // User setup skips that first place: without misc it would lose a set.
  if (fontSets != 0 && fontSets == list.names.size()) {
    reason = "[FONTS] holds font sets but no misc set";
    return false;
  }
  if (!keyNamesArePlain("FONTS", list, "a font set's name", reason)) return false;
  copyFontKeys(list);
  s.fontCatalogueCount = 0;
  const char* name = s.fontKeyBuffer.data();
  for (std::size_t i = 0; i < list.names.size(); ++i) {
    if (!readFontEntry(owner, name, reason)) return false;
    name += std::strlen(name) + 1;
  }
  return true;
}

}  // namespace

std::size_t readProfileValue(const char* file, const char* section, const char* key, ScriptValue& destination) {
  std::vector<char> buffer(kProbeBytes);
  const std::uint32_t length = platform::GetPrivateProfileStringA(section, key, "", buffer.data(), kProbeBytes, file);
  if (length <= kScriptValueMax) {
    destination.assign(std::string_view(buffer.data(), length));
  } else {
    destination.clear();
  }
  return length;
}

std::size_t readScriptValue(const char* section, const char* key, ScriptValue& destination) {
  return readProfileValue(scriptFile(), section, key, destination);
}

std::size_t readDirectoryName(const char* key, ScriptValue& destination) {
  return readProfileValue(session().scriptPathBuffer.c_str(), "DIRECTORIES", key, destination);
}

HeapText readFontDescription(HWND owner, const char* section, const char* file) {
  SetupSession& s = session();
  const auto lines = static_cast<std::int32_t>(platform::GetPrivateProfileIntA(section, "NLINES", 0, file));
  FixedText<kDescriptionMax + 1> description;
  // Once the text is full no later line can be seen, so a huge NLINES ends
  // there instead of reading on.
  for (std::int32_t i = 1; i <= lines && description.size() < kDescriptionMax; ++i) {
    FixedText<8> lineKey;
    lineKey.format("L%d", static_cast<int>(i));
    platform::GetPrivateProfileStringA(section, lineKey.c_str(), "", s.valueBuffer.buffer(), 256, file);
    s.valueBuffer.syncLength();
    description.append(s.valueBuffer.view());
    description.append("\r\n");
  }
  return duplicateText(owner, description.c_str());
}

int readFontCatalogue(HWND owner) {
  std::string reason;
  return loadFontCatalogue(owner, reason) ? 1 : 0;
}

int readComponents() {
  SetupSession& s = session();
  struct Section {
    const char* name;
    std::uint32_t& total;
    FixedText<16>& letters;
  } sections[] = {{"server", s.serverSizeTotal, s.serverLetters}, {"USER", s.userSizeTotal, s.userLetters}};
  for (Section& section : sections) {
    const KeyList list = readKeyList(section.name);
    if (!fits(list, kMaxComponents, kComponentKeyListBytes)) return 0;
    section.total = 0;
    section.letters.clear();
    for (const std::string& key : list.names) {
      section.total = saturatingAdd(section.total, readScriptInt(section.name, key.c_str()));
      // The letter is the value's last character, however long the value.
      std::vector<char> value(kProbeBytes);
      const std::uint32_t length =
          platform::GetPrivateProfileStringA(section.name, key.c_str(), "", value.data(), kProbeBytes, scriptFile());
      if (length == 0) return 0;
      section.letters.append(std::string_view(value.data() + length - 1, 1));
    }
  }
  return 1;
}

// A script that is not there reads as empty; say so, not that its first
// key is missing.
bool scriptIsThere(std::string& reason) {
  const char* file = scriptFile();
  if (platform::fileExists(file)) return true;
  const std::optional<std::string> host = platform::hostPathOf(file);
  reason = std::string(platform::findFirst(file).found ? "the file cannot be read" : "the file does not exist") +
           " (host path " + host.value_or("none: the drive is not mapped") + ")";
  return false;
}

int readInstallationScript(HWND owner) {
  SetupSession& s = session();
  std::string reason;
  if (!scriptIsThere(reason)) return refuseScript(owner, reason);
  if (readCutText("setup", "NAME", s.productName) == 0) return refuseScript(owner, missing("setup", "NAME"));
  if (readCutText("version", "setup", s.setupVersion) == 0) return refuseScript(owner, missing("version", "setup"));
  buildWindowTitle(owner);
  if (!readWholeValue("setup", "PROTO", s.defaultHomeDir, reason)) return refuseScript(owner, reason);
  if (!readWholeValue("RegDB", "RegPath", s.registryPath, reason)) return refuseScript(owner, reason);
  if (s.isAdministrator == 1 && !moveHomeUnderWin32app(reason)) return refuseScript(owner, reason);
  if (readRegistryValue(owner, "HOMEDIR", s.homeDir) == 0) s.homeDir.assign(s.defaultHomeDir.view());
  if (!loadFontCatalogue(owner, reason)) return refuseScript(owner, reason);
  if (!readWholeValue("DIRECTORIES", "g1", s.userSubdirName, reason) ||
      !directoryNameIsRelative("g1", s.userSubdirName.view(), reason)) {
    return refuseScript(owner, reason);
  }
  if (!directoryNameFits("g2", kG2Max, reason) || !directoryNameFits("g3", kG3Max, reason)) {
    return refuseScript(owner, reason);
  }
  if (!componentsFit("server", reason) || !componentsFit("USER", reason)) return refuseScript(owner, reason);
  s.userInstallOnly = static_cast<int>(readScriptInt("setup", "USERINS"));
  if (!readDiskCount(reason)) return refuseScript(owner, reason);
  return 1;
}

}  // namespace qrz
