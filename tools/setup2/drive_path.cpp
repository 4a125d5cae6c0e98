#include "drive_path.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/drive_paths.h"
#include "platform/file_services.h"

namespace qrz::setup2 {

std::string joinDrivePath(const std::string& directory, const std::string& name) {
  if (!directory.empty() && (directory.back() == '\\' || directory.back() == '/')) return directory + name;
  return directory + "\\" + name;
}

std::optional<std::string> hostPathFor(const std::string& drivePath) { return platform::hostPathOf(drivePath); }

std::optional<std::string> writableFolderHostPathFor(const std::string& folder) {
  const std::optional<std::string> host = platform::writableHostPathOf(folder);
  // The layer judges the last name as a file's, which a write replaces; a
  // folder's files would be made through it, so it must not be a link that
  // leads nowhere.
  std::error_code error;
  if (host && std::filesystem::is_symlink(std::filesystem::symlink_status(*host, error))) return std::nullopt;
  return host;
}

bool makeDirectories(const std::string& given) {
  std::string drivePath = given;
  while (drivePath.size() > 3 && (drivePath.back() == '\\' || drivePath.back() == '/')) drivePath.pop_back();
  // Every prefix that ends before a separator, after "X:\", then the whole.
  for (std::size_t i = 3; i <= drivePath.size(); ++i) {
    // For "c:\a\b" the prefixes are "c:\a" at i = 4 and "c:\a\b" at i = 6, so parents come first.
    if (i < drivePath.size() && drivePath[i] != '\\' && drivePath[i] != '/') continue;
    const std::string prefix = drivePath.substr(0, i);
    // Skips the bare root and the empty names between doubled separators.
    if (prefix.back() == '\\' || prefix.back() == '/') continue;
    const int result = platform::makeDirectory(prefix);
    // An existing level is no failure, but it may be a file, hence the lookup after the loop.
    if (result != 0 && result != EEXIST) return false;
  }
  const platform::FoundEntry entry = platform::findFirst(drivePath);
  // A path of up to three characters, such as "c:\", counts as present without a lookup.
  return drivePath.size() <= 3 || (entry.found && (entry.attributes & platform::kAttributeDirectory) != 0);
}

}  // namespace qrz::setup2
