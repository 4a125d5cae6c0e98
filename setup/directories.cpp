#include "directories.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>

#include "log/install_log.h"
#include "platform/drive_map.h"
#include "platform/drive_type.h"
#include "platform/file_names.h"
#include "platform/file_services.h"
#include "registry_lookup.h"
#include "session/setup_session.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

namespace {

// The run-time library's error code of the last directory creation; it
// outlives the call, so a refusal high up is reported on the way back too.
int lastCreationError = 0;

constexpr std::size_t kDriveLength = 3;  // "x:\"

bool directoryExists(const std::string& path) {
  const platform::FoundEntry entry = platform::findFirst(path);
  return entry.found && (entry.attributes & platform::kAttributeDirectory) != 0;
}

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool startsWithDriveRoot(std::string_view entry) {
  return entry.size() >= kDriveLength && isLetter(entry[0]) && entry[1] == ':' && entry[2] == '\\';
}

// The entry in its one spelling: every component after the root a name,
// none empty (a doubled backslash), none "." or "..", no forbidden
// character, and each without the trailing blanks and dots that Windows
// drops ("c:\qrz. " is c:\qrz). A path spelled any other way could name
// the source directory, or a place other than the one shown, in a
// spelling that no comparison recognises. None when it is no such path.
std::optional<std::string> canonicalEntry(std::string_view path) {
  std::string canonical(path.substr(0, std::min(path.size(), kDriveLength)));
  std::size_t start = kDriveLength;
  while (start < path.size()) {
    std::size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view name = path.substr(start, end - start);
    const std::string_view kept = platform::withoutTrailingBlanksAndDots(name);
    if (name == "." || name == ".." || kept.empty()) return std::nullopt;
    for (char c : name) {
      if (platform::isForbiddenInFileName(c)) return std::nullopt;
    }
    if (canonical.size() > kDriveLength) canonical += '\\';
    canonical += kept;
    start = end + 1;
  }
  return canonical;
}

std::string_view withoutTrailingBackslashes(std::string_view path) {
  while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  return path;
}

void showPathMessage(const char* pattern, const std::string& path) {
  SetupSession& s = session();
  s.scratchText.format(pattern, path.c_str());
  showMessage(nullptr, s.scratchText.c_str());
}

}  // namespace

bool isFixedOrRemoteDrive(const std::string& path) {
  const auto type = static_cast<platform::DriveType>(platform::GetDriveTypeA(path.substr(0, kDriveLength)));
  return type == platform::DriveType::kFixed || type == platform::DriveType::kRemote;
}

bool validateFullPath(std::string& directory) {
  const std::optional<std::string> canonical =
      startsWithDriveRoot(directory) ? canonicalEntry(withoutTrailingBackslashes(directory)) : std::nullopt;
  if (!canonical) {
    showPathMessage("Please specify a full path name for this directory: %s", directory);
    return false;
  }
  if (!isFixedOrRemoteDrive(directory)) {
    showMessage(nullptr, "Invalid Drive!");
    return false;
  }
  directory = *canonical;
  return true;
}

std::string parentDirectory(const std::string& path) {
  if (path.size() < 2) return path;
  const std::size_t at = path.rfind('\\', path.size() - 2);
  return at == std::string::npos ? path : path.substr(0, at);
}

bool ensureDirectory(const std::string& path) {
  if (path.size() <= kDriveLength) return true;
  if (directoryExists(path)) return true;
  const std::string parent = parentDirectory(path);
  if (parent.size() >= path.size()) {  // no backslash: no drive to make it on
    lastCreationError = ENOENT;
    return false;
  }
  bool made = false;
  if (ensureDirectory(parent)) {
    lastCreationError = platform::makeDirectory(path);
    made = lastCreationError == 0;
    logEvent("directory", {{"path", logText(path)}, {"result", logResult(made)}});
  }
  if (!made && lastCreationError == EACCES) showPathMessage("EACCES: %s", path);
  return made;
}

bool loadDefaultUserDir() {
  SetupSession& s = session();
  if (readRegistryValue(nullptr, "USERDIR", s.userDir) == 1) return true;
  s.userDir.format("%s\\%s", s.homeDir.c_str(), s.userSubdirName.c_str());
  return false;
}

}  // namespace qrz
