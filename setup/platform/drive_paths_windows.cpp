// On Windows a drive path is the host path. A write, a copy or a new
// directory is still refused where a link (a junction or a symbolic link)
// leads it off its drive, or where it would pass through a link that leads
// nowhere: Windows follows both wherever they point, and a junction can be
// made by anyone who may write the folder that holds it.
#include <windows.h>

#include <optional>
#include <string>

#include "platform/drive_paths.h"
#include "platform/guarded.h"
#include "platform/system_text.h"

namespace qrz::platform {
namespace {

// The path with every link resolved ("\\?\C:\dir" or "\\?\UNC\server\share\dir"),
// and a trailing backslash; none when it cannot be opened.
std::optional<std::string> finalPath(const std::string& path) {
  const HANDLE file = ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string name(MAX_PATH, '\0');
  DWORD length = ::GetFinalPathNameByHandleA(file, name.data(), static_cast<DWORD>(name.size()), VOLUME_NAME_DOS);
  if (length >= name.size()) {
    name.resize(length + 1);
    length = ::GetFinalPathNameByHandleA(file, name.data(), static_cast<DWORD>(name.size()), VOLUME_NAME_DOS);
  }
  ::CloseHandle(file);
  if (length == 0 || length >= name.size()) return std::nullopt;
  name.resize(length);
  if (name.back() != '\\') name += '\\';
  return name;
}

bool isLink(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }

// The longest part of the path that exists, or none when a part of it is a
// link that cannot be followed (it leads nowhere yet).
std::optional<std::string> existingPart(const std::string& path) {
  std::string existing = path.substr(0, 3);
  for (std::size_t end = 3; end <= path.size(); ++end) {
    if (end < path.size() && !isPathSeparator(path[end])) continue;
    if (end == 3 || isPathSeparator(path[end - 1])) continue;
    const std::string prefix = path.substr(0, end);
    const DWORD attributes = ::GetFileAttributesA(prefix.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) break;
    if (isLink(attributes) && !finalPath(prefix)) return std::nullopt;
    existing = prefix;
  }
  return existing;
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && sameIgnoringCase(std::string_view(text).substr(0, prefix.size()), prefix);
}

}  // namespace

std::optional<std::string> hostPathOf(const std::string& drivePath) noexcept {
  return guarded(std::optional<std::string>{}, [&]() -> std::optional<std::string> { return drivePath; });
}

std::optional<std::string> writableHostPathOf(const std::string& drivePath) noexcept {
  return guarded(std::optional<std::string>{}, [&]() -> std::optional<std::string> {
    if (!startsWithDriveLetter(drivePath)) return std::nullopt;
    // "C:" and "C:name" count from the root, as everywhere in the layer.
    const std::string path = startsWithDriveRoot(drivePath) ? drivePath : drivePath.substr(0, 2) + "\\" + drivePath.substr(2);
    // On a drive that is not there nothing can be reached; the system
    // gives its own answer for it.
    const std::optional<std::string> root = finalPath(path.substr(0, 3));
    if (!root) return drivePath;
    const std::optional<std::string> existing = existingPart(path);
    const std::optional<std::string> reached = existing ? finalPath(*existing) : std::nullopt;
    if (!reached || !startsWith(*reached, *root)) return std::nullopt;
    return drivePath;
  });
}

std::uint32_t GetModuleFileNameA(char* buffer, std::uint32_t capacity) noexcept {
  return ::GetModuleFileNameA(nullptr, buffer, capacity);
}

}  // namespace qrz::platform
