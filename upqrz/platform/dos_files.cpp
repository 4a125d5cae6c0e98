#include "dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string_view>
#include <vector>

#include "dos_time.h"

namespace qrz::dos {
namespace {

// Runs of separators and those at either end give no empty components: "\A//b\" yields "A" and
// "b". A leading separator is lost here, so hostPath tests for it separately.
std::vector<std::string> splitComponents(std::string_view path) {
  std::vector<std::string> components;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) components.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return components;
}

// lstat does not follow links, so a link whose target is gone still counts as existing and keeps
// its spelling.
bool exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

// The entry of `folder` whose name equals `component` without regard to
// case; the first in name order when several do, so the answer is stable.
std::string findIgnoringCase(const std::string& folder, const std::string& component) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return {};
  std::string found;
  while (dirent* entry = ::readdir(dir)) {
    if (::strcasecmp(entry->d_name, component.c_str()) == 0 &&
        (found.empty() || found > entry->d_name)) {
      found = entry->d_name;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

// Resolves left to right, since each folder must have its real spelling before it can be searched.
// With /tmp present and no match for the rest, "\TMP\New\a.txt" becomes "/tmp/New/a.txt".
std::string hostPath(const std::string& path) {
  const bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\');
  std::string resolved = absolute ? "/" : "";
  bool missing = false;  // once a component is missing, the rest are as given
  for (const std::string& component : splitComponents(path)) {
    std::string folder = resolved;
    std::string candidate = resolved + component;
    // The exact spelling is tried first, so the folder is scanned only when that fails. "." and
    // ".." are taken as they are.
    if (!missing && component != "." && component != ".." && !exists(candidate)) {
      std::string other = findIgnoringCase(folder, component);
      if (other.empty()) {
        missing = true;
      } else {
        candidate = resolved + other;
      }
    }
    resolved = candidate + "/";
  }
  // The loop leaves a slash after the last component, which must go for the path to name a file; a
  // bare "/" stays.
  if (resolved.size() > 1 && resolved.back() == '/') resolved.pop_back();
  return resolved;
}

// DOS cannot open a folder as a file; Linux can, and only the first read
// fails. Refusing it here reports a wrong name as a name, not as a bad disk.
FileHandle openForReading(const std::string& path) {
  FileHandle handle = ::open(hostPath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (handle == kNoHandle) return kNoHandle;
  struct stat info;
  if (::fstat(handle, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(handle);
    return kNoHandle;
  }
  return handle;
}

bool seekTo(FileHandle handle, std::uint32_t offset) {
  return ::lseek(handle, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

bool closeFile(FileHandle handle) { return ::close(handle) == 0; }

bool setFileDateTime(FileHandle handle, std::uint16_t date, std::uint16_t time) {
  std::time_t when = dosDateTimeToLocal(date, time);
  struct timespec times[2] = {{when, 0}, {when, 0}};
  return ::futimens(handle, times) == 0;
}

}  // namespace qrz::dos
