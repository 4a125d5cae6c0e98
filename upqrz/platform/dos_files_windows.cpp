// The DOS file services on Windows: the C run-time's low-level files, in
// binary mode. Windows finds names without regard to letter case and takes
// "\" and "/" alike, so a path is the host path as it is.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "dos_files.h"
#include "dos_time.h"

namespace qrz::dos {
namespace {

// 100-nanosecond steps since 1601, the unit of a file time.
FILETIME fileTimeOf(std::time_t when) {
  const long long steps = (static_cast<long long>(when) + 11644473600LL) * 10000000LL;
  FILETIME time;
  time.dwLowDateTime = static_cast<DWORD>(steps);
  time.dwHighDateTime = static_cast<DWORD>(steps >> 32);
  return time;
}

}  // namespace

std::string hostPath(const std::string& path) { return path; }

FileHandle openForReading(const std::string& path) {
  FileHandle handle = ::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (handle == kNoHandle) return kNoHandle;
  struct _stat64 info;
  if (::_fstat64(handle, &info) != 0 || (info.st_mode & _S_IFDIR) != 0) {
    ::_close(handle);
    return kNoHandle;
  }
  return handle;
}

bool seekTo(FileHandle handle, std::uint32_t offset) {
  return ::_lseeki64(handle, offset, SEEK_SET) == static_cast<long long>(offset);
}

bool closeFile(FileHandle handle) { return ::_close(handle) == 0; }

// Through the file's own handle; the time is the same instant the Linux
// build gives the file, the local time read by the run-time's time zone.
bool setFileDateTime(FileHandle handle, std::uint16_t date, std::uint16_t time) {
  const FILETIME when = fileTimeOf(dosDateTimeToLocal(date, time));
  HANDLE file = reinterpret_cast<HANDLE>(::_get_osfhandle(handle));
  return file != INVALID_HANDLE_VALUE && ::SetFileTime(file, nullptr, &when, &when) != 0;
}

}  // namespace qrz::dos
