// The packer's files on Windows: the C run-time's low-level files in binary
// mode, the temporary archive made exclusively under a name of random
// letters, and MoveFileEx, since a rename does not replace a file there.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>

#include "host_files.h"
#include "new_file_windows.h"

namespace qrz::pk::host {
namespace {

constexpr int kTemporaryAttempts = 100;
constexpr int kRandomLetters = 6;

// Callers read errno, which Win32 calls such as MoveFileExA do not set; errors not listed become
// EIO.
int errnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return EACCES;
    case ERROR_DISK_FULL:
      return ENOSPC;
    default:
      return EIO;
  }
}

}  // namespace

// The colon counts too, so "C:a.txt" yields the member name "a.txt".
const char kPathSeparators[] = "\\/:";

bool inspectFile(const std::string& path, FileFacts& facts) {
  struct _stat64 status {};
  if (::_stat64(path.c_str(), &status) != 0) return false;
  facts.kind = (status.st_mode & _S_IFDIR) != 0   ? FileKind::directory
               : (status.st_mode & _S_IFREG) != 0 ? FileKind::regular
                                                  : FileKind::other;
  facts.size = static_cast<std::uint64_t>(status.st_size);
  facts.modified = status.st_mtime;
  return true;
}

int openForReading(const std::string& path) {
  // Without _O_BINARY the run-time would turn CR LF into LF and stop at a Ctrl-Z byte.
  return ::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

int createTemporaryFile(std::string& path) {
  // The path must hold at least six characters, or this wraps; for "x.XXXXXX", 8 - 6 = 2 is where
  // the letters start.
  const std::size_t letters = path.size() - kRandomLetters;
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    windows::fillRandomLetters(path.data() + letters, kRandomLetters);
    const int fd = windows::createNewFile(path);
    // Only a name already taken earns another try; after the last one errno is still EEXIST.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool syncFile(int fd) { return ::_commit(fd) == 0; }

bool replaceFile(const std::string& from, const std::string& to) {
  // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of becoming a copy.
  if (::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  errno = errnoOf(::GetLastError());
  return false;
}

// Microsoft's localtime_s takes the result first and returns zero on success.
bool localTime(std::time_t when, std::tm& local) { return ::localtime_s(&local, &when) == 0; }

}  // namespace qrz::pk::host
