/*
 * Gathers what setup left in install.ini and user.ini into one Handover and checks it against the
 * setup type. The presence of a user directory decides which of the two files supplies MISCINFO
 * and SRCDIR. A missing file or an unreadable MISCINFO ends the reading early, with later fields
 * still at their defaults; the checks on keys run last, over the filled structure. The first
 * problem found becomes the error text, so a caller must look at that before using the handover.
 */
#include "handover.h"

#include <cstring>
#include <string_view>

#include "drive_path.h"
#include "platform/file_names.h"
#include "platform/file_services.h"
#include "platform/profile_functions.h"

namespace qrz::setup2 {
namespace {

// Bounds a single value as well as the whole list of key names of a section.
constexpr std::uint32_t kReadCapacity = 4096;

std::string readKey(const char* section, const char* key, const std::string& file) {
  char buffer[kReadCapacity] = {};
  platform::GetPrivateProfileStringA(section, key, "", buffer, kReadCapacity, file.c_str());
  return buffer;
}

// The keys of a section, each with the last character of its value.
std::vector<KitPart> readParts(const char* section, const std::string& file) {
  // A null key asks for the names of all keys, each ended by a zero byte and the list by one more,
  // which is where the loop stops. The zeroed buffer makes a missing section an empty list.
  char names[kReadCapacity] = {};
  platform::GetPrivateProfileStringA(section, nullptr, "", names, kReadCapacity, file.c_str());
  std::vector<KitPart> parts;
  for (const char* name = names; *name != '\0'; name += std::strlen(name) + 1) {
    const std::string value = readKey(section, name, file);
    // A key with an empty value has no last character to serve as its letter, so it is left out.
    if (!value.empty()) parts.push_back({name, value.back()});
  }
  return parts;
}

// strchr also finds the terminating zero of the set, so a zero character has to be ruled out
// first.
bool inSet(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

// g3 as setup writes it: the home directory as setup2 was given it, a
// backslash, a folder path below it and a trailing backslash. Anything else
// ("..", another drive) would put font sets outside the home directory.
bool isFontDirectoryOfHome(const std::string& fontDir, const std::string& homeDir) {
  // The comparison is exact, case included: for the home directory "c:\qrz" the prefix is
  // "c:\qrz\", and "C:\QRZ\fonts\" is refused.
  const std::string prefix = joinDrivePath(homeDir, "");
  if (fontDir.size() <= prefix.size() || fontDir.compare(0, prefix.size(), prefix) != 0 || fontDir.back() != '\\') {
    return false;
  }
  // Takes the part between prefix and final backslash: "c:\qrz\fonts\" has 13 characters and the
  // prefix 7, so 5 remain, "fonts". The size test above keeps this subtraction from wrapping below
  // zero.
  const std::string_view below = std::string_view(fontDir).substr(prefix.size(), fontDir.size() - prefix.size() - 1);
  return platform::isRelativeFolderPath(below);
}

// A font set's key is the name of its folder below g3, and every part's key
// is shown in messages: one plain name, so that none reaches out of the
// folder it is joined to.
std::string checkPartNames(const char* section, const std::vector<KitPart>& parts, const std::string& file) {
  for (const KitPart& part : parts) {
    if (!platform::isPlainFileName(part.name)) {
      return "the key " + part.name + " of [" + section + "] in " + file + " is not a plain file name";
    }
  }
  return {};
}

bool hasUserPart(char setupType) { return setupType == 'P' || setupType == 'U'; }

std::string missing(const std::string& key, const std::string& file) { return key + " is missing from " + file; }

// The keys each setup type needs, checked before anything is installed.
std::string checkKeys(const Handover& h) {
  const char type = h.misc.setupType;
  // The type and the command line must agree: P and U need a user directory, S and C must come
  // without one.
  if (hasUserPart(type) != !h.userDir.empty()) {
    return std::string("a ") + setupTypeName(type) + " setup " +
           (h.userDir.empty() ? "needs /u and the user directory" : "takes no /u and user directory");
  }
  if (h.sourceDir.empty()) return missing("SRCDIR", h.userDir.empty() ? h.homeIni : h.userIni);
  // A Copy setup needs only the source directory, so the letters, font directory and part names
  // are not checked for it.
  if (type == 'C') return {};
  // DOVECTOR is empty only for a kit without components of the part.
  const bool homePart = type != 'U';
  // With C already gone, P has both parts, U only the user part and S only the home part.
  const bool userPart = type != 'S';
  if (homePart && h.homeLetters.empty() && !h.serverParts.empty()) return missing("DOVECTOR", h.homeIni);
  if (homePart && h.fontLetters.empty()) return missing("FONTSDOVECTOR", h.homeIni);
  if (homePart && h.fontDir.empty()) return missing("g3 of [DIRECTORIES]", h.homeIni);
  if (homePart && !isFontDirectoryOfHome(h.fontDir, h.homeDir)) {
    return "g3=" + h.fontDir + " of [DIRECTORIES] in " + h.homeIni + " is not the full path setup writes (" +
           joinDrivePath(h.homeDir, "") + ", a folder below it and a backslash)";
  }
  if (userPart && h.userLetters.empty() && !h.userParts.empty()) return missing("DOVECTOR", h.userIni);
  // All three lists come from install.ini, so that file is named even for the user parts. The
  // first error found is kept.
  std::string error = checkPartNames("server", h.serverParts, h.homeIni);
  if (error.empty()) error = checkPartNames("USER", h.userParts, h.homeIni);
  if (error.empty()) error = checkPartNames("FONTS", h.fontSets, h.homeIni);
  return error;
}

}  // namespace

const char* setupTypeName(char setupType) {
  switch (setupType) {
    case 'P': return "Personal";
    case 'U': return "User";
    case 'S': return "Shared";
    case 'C': return "Copy";
    default: return "unknown";
  }
}

bool parseMiscInfo(const std::string& text, MiscInfo& misc) {
  // "3HCP10" reads as 3 disks, fixed source, Complete, Personal and not shared for all users. The
  // length is tested first so that the indexes are valid, the fifth character must be "1" but is
  // not stored, and misc stays untouched on failure.
  if (text.size() != 6 || text[0] < '1' || text[0] > '9' || !inSet(text[1], "FHR") || !inSet(text[2], "CU") ||
      !inSet(text[3], "PUSC") || text[4] != '1' || !inSet(text[5], "01")) {
    return false;
  }
  misc.diskCount = text[0] - '0';
  misc.sourceKind = text[1];
  misc.installKind = text[2];
  misc.setupType = text[3];
  misc.sharedForAllUsers = text[5] == '1';
  return true;
}

HandoverRead readHandover(const CommandLine& line) {
  HandoverRead read;
  Handover& h = read.handover;
  h.homeDir = line.homeDir;
  h.userDir = line.userDir;
  h.homeIni = joinDrivePath(h.homeDir, "install.ini");
  if (!platform::fileExists(h.homeIni)) {
    read.error = "cannot read " + h.homeIni;
    return read;
  }
  // The path of user.ini is set only on the branch with a user directory. The reference binds to a
  // member of the handover, so it stays valid through the reads below.
  const std::string& settings = h.userDir.empty() ? h.homeIni : (h.userIni = joinDrivePath(h.userDir, "user.ini"));
  if (!h.userDir.empty() && !platform::fileExists(h.userIni)) {
    read.error = "cannot read " + h.userIni;
    return read;
  }
  const std::string misc = readKey("INSTALL", "MISCINFO", settings);
  if (misc.empty()) {
    read.error = missing("MISCINFO", settings);
    return read;
  }
  if (!parseMiscInfo(misc, h.misc)) {
    read.error = "MISCINFO=" + misc + " in " + settings + " is not what setup writes";
    return read;
  }
  h.product = readKey("setup", "NAME", h.homeIni);
  // Here "version" is the section and "setup" the key, while the name above comes from a section
  // called "setup".
  const std::string version = readKey("version", "setup", h.homeIni);
  if (!version.empty()) h.product += " " + version;
  h.sourceDir = readKey("INSTALL", "SRCDIR", settings);
  h.homeLetters = readKey("INSTALL", "DOVECTOR", h.homeIni);
  h.fontLetters = readKey("INSTALL", "FONTSDOVECTOR", h.homeIni);
  h.fontDir = readKey("DIRECTORIES", "g3", h.homeIni);
  // Without a user directory both stay empty. checkKeys does not look at USERFONTS, so an empty
  // one is no error.
  if (!h.userDir.empty()) {
    h.userLetters = readKey("INSTALL", "DOVECTOR", h.userIni);
    h.userFontLetters = readKey("INSTALL", "USERFONTS", h.userIni);
  }
  h.serverParts = readParts("server", h.homeIni);
  h.userParts = readParts("USER", h.homeIni);
  h.fontSets = readParts("FONTS", h.homeIni);
  read.error = checkKeys(h);
  return read;
}

}  // namespace qrz::setup2
