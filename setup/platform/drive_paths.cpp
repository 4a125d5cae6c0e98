#include "platform/drive_paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/drive_map.h"
#include "platform/file_names.h"
#include "platform/guarded.h"
#include "platform/system_text.h"
#include "platform/text_buffer.h"

namespace qrz::platform {
namespace {

// The components after "X:", with "." dropped and ".." applied; ".." at
// the root stays at the root. Trailing blanks and dots of a name go, as
// Windows drops them when it opens or creates it ("qrz. " is "qrz"); a name
// of nothing else is dropped like ".".
std::vector<std::string> normalComponents(std::string_view rest) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = start;
    while (end < rest.size() && !isPathSeparator(rest[end])) ++end;
    const std::string_view part = rest.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (const std::string_view name = withoutTrailingBlanksAndDots(part); !name.empty()) {
      parts.emplace_back(name);
    }
    start = end + 1;
  }
  return parts;
}

std::string joined(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

bool entryExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// The spelling under which `name` exists in `folder`: the exact one first,
// else the first entry (in byte order, so the answer does not depend on
// the directory's order) that matches without regard to case.
std::optional<std::string> existingSpelling(const std::string& folder, const std::string& name) {
  if (entryExists(joined(folder, name))) return name;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view candidate = entry->d_name;
    if (candidate == "." || candidate == "..") continue;
    if (sameIgnoringCase(candidate, name) && (!best || candidate < *best)) {
      best = std::string(candidate);
    }
  }
  ::closedir(dir);
  return best;
}

std::filesystem::path canonicalOrSelf(const std::string& path) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  return error ? std::filesystem::path(path).lexically_normal() : resolved;
}

// The number of components of `prefix` when it is a leading part of
// `path`, compared component by component.
std::optional<std::size_t> prefixLength(const std::filesystem::path& prefix,
                                        const std::filesystem::path& path) {
  auto p = path.begin();
  std::size_t count = 0;
  for (const auto& part : prefix) {
    if (part.empty()) continue;  // a trailing "/" gives an empty last part
    if (p == path.end() || *p != part) return std::nullopt;
    ++p;
    ++count;
  }
  return count;
}

// Where a host path lies among the drives: the drive whose folder is its
// longest prefix, and how many components that folder takes.
struct DrivePlace {
  char letter = 'C';
  std::filesystem::path hostPath;
  std::size_t skip = 0;
};

std::optional<DrivePlace> placeAmongDrives(const std::string& hostPath) {
  const std::filesystem::path target = canonicalOrSelf(hostPath);
  std::optional<DrivePlace> best;
  for (const DriveMapping& drive : currentDriveMap().drives) {
    const std::optional<std::size_t> length = prefixLength(canonicalOrSelf(drive.folder), target);
    if (length && (!best || *length > best->skip)) best = DrivePlace{drive.letter, target, *length};
  }
  return best;
}

// The drive path below the drive's folder; none when a component's name
// holds a backslash, which a drive path would read as two components that
// lead to another file.
std::optional<std::string> drivePathBelow(const DrivePlace& place) {
  std::string result{place.letter, ':'};
  std::size_t index = 0;
  for (const auto& part : place.hostPath) {
    if (index++ < place.skip || part.empty()) continue;
    const std::string name = part.string();
    if (name.find('\\') != std::string::npos) return std::nullopt;
    result += '\\';
    result += name;
  }
  if (result.size() == 2) result += '\\';
  return result;
}

// Whether a component between `from` and the end of `path` (the last one
// left out) is a symbolic link. After weakly_canonical only a dangling
// link can be one, and a file made through it would land where it points.
bool crossesDanglingLink(const std::filesystem::path& path, std::size_t from) {
  std::filesystem::path prefix;
  std::size_t index = 0;
  const std::size_t last = static_cast<std::size_t>(std::distance(path.begin(), path.end())) - 1;
  for (const auto& part : path) {
    prefix /= part;
    if (index >= from && index < last && std::filesystem::is_symlink(std::filesystem::symlink_status(prefix))) {
      return true;
    }
    ++index;
  }
  return false;
}

}  // namespace

std::optional<std::string> writableHostPathOf(const std::string& drivePath) noexcept {
  return guarded(std::optional<std::string>{}, [&]() -> std::optional<std::string> {
    const std::optional<std::string> host = hostPathOf(drivePath);
    if (!host) return std::nullopt;
    const std::optional<DriveMapping> drive = findDrive(drivePath[0]);
    if (!drive) return std::nullopt;
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(*host, error);
    if (error) return std::nullopt;
    const std::optional<std::size_t> inside = prefixLength(canonicalOrSelf(drive->folder), resolved);
    if (!inside || crossesDanglingLink(resolved, *inside)) return std::nullopt;
    return resolved.string();
  });
}

std::optional<std::string> hostPathOf(const std::string& drivePath) noexcept {
  return guarded(std::optional<std::string>{}, [&]() -> std::optional<std::string> {
    if (!startsWithDriveLetter(drivePath)) return std::nullopt;
    const std::optional<DriveMapping> drive = findDrive(drivePath[0]);
    if (!drive) return std::nullopt;
    std::string host = drive->folder;
    bool parentExists = true;
    for (const std::string& part : normalComponents(std::string_view(drivePath).substr(2))) {
      std::optional<std::string> spelling;
      if (parentExists) spelling = existingSpelling(host, part);
      parentExists = spelling.has_value();
      host = joined(host, spelling.value_or(part));
    }
    return host;
  });
}

std::optional<std::string> drivePathOf(const std::string& hostPath) noexcept {
  return guarded(std::optional<std::string>{}, [&]() -> std::optional<std::string> {
    const std::optional<DrivePlace> place = placeAmongDrives(hostPath);
    return place ? drivePathBelow(*place) : std::nullopt;
  });
}

std::optional<char> driveLetterOf(const std::string& hostPath) noexcept {
  return guarded(std::optional<char>{}, [&]() -> std::optional<char> {
    const std::optional<DrivePlace> place = placeAmongDrives(hostPath);
    return place ? std::optional<char>(place->letter) : std::nullopt;
  });
}

std::uint32_t GetModuleFileNameA(char* buffer, std::uint32_t capacity) noexcept {
  return guarded(std::uint32_t{0}, [&]() -> std::uint32_t {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::optional<std::string> name =
        error ? std::nullopt : drivePathOf(self.string());
    if (!name) {
      if (capacity > 0) buffer[0] = '\0';
      return 0;
    }
    const std::size_t copied = copyCut(*name, buffer, capacity);
    return copied < name->size() ? capacity : static_cast<std::uint32_t>(copied);
  });
}

}  // namespace qrz::platform
