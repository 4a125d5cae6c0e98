// Find-first lookup of one path, with wildcards in its last component.
#include <dirent.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/drive_paths.h"
#include "platform/file_services.h"
#include "platform/guarded.h"
#include "platform/name_pattern.h"
#include "platform/system_text.h"

namespace qrz::platform {
namespace {

unsigned attributesOf(const struct stat& info) {
  unsigned attributes = S_ISDIR(info.st_mode) ? kAttributeDirectory : kAttributeArchive;
  if ((info.st_mode & 0222) == 0) attributes |= kAttributeReadOnly;
  return attributes;
}

FoundEntry entryAt(const std::string& hostPath, std::string name) {
  struct stat info {};
  if (::stat(hostPath.c_str(), &info) != 0) return {};
  return FoundEntry{true, attributesOf(info), std::move(name)};
}

// The first entry of `folder` in byte order whose name matches `pattern`.
// A name with a backslash is left out: a drive path made of it would lead
// to another file.
FoundEntry firstMatch(const std::string& folder, std::string_view pattern) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return {};
  std::optional<std::string> best;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.find('\\') != std::string_view::npos) continue;
    if (matchesPattern(name, pattern) && (!best || name < *best)) best = std::string(name);
  }
  ::closedir(dir);
  if (!best) return {};
  return entryAt(folder == "/" ? "/" + *best : folder + "/" + *best, *best);
}

}  // namespace

FoundEntry findFirst(const std::string& path) noexcept {
  return guarded(FoundEntry{}, [&]() -> FoundEntry {
    // As on Windows, a path that ends in a separator, or a drive root, names
    // no entry that find-first reports.
    if (path.empty() || isPathSeparator(path.back()) || path.size() <= 2) return {};
    std::size_t cut = path.find_last_of("\\/");
    if (cut == std::string::npos) cut = 1;  // "C:name"
    const std::string last = path.substr(cut + 1);
    if (last == "." || last == "..") return {};
    if (hasPatternCharacters(last)) {
      const std::optional<std::string> folder = hostPathOf(path.substr(0, cut + 1));
      return folder ? firstMatch(*folder, last) : FoundEntry{};
    }
    const std::optional<std::string> host = hostPathOf(path);
    if (!host) return {};
    return entryAt(*host, host->substr(host->rfind('/') + 1));
  });
}

}  // namespace qrz::platform
