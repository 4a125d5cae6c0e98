// Whole files read through KERNEL32; only a disk file counts as one.
#include <windows.h>

#include "platform/host_file.h"

namespace qrz::platform {
namespace {

// A file opened for reading, closed however the read ends.
class OpenedFile {
 public:
  explicit OpenedFile(const std::string& hostPath)
      : handle_(::CreateFileA(hostPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
    error_ = handle_ == INVALID_HANDLE_VALUE ? ::GetLastError() : 0;
  }
  ~OpenedFile() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;

  // A device (CON, NUL) or a pipe opens as well, but is no file.
  bool regular() const { return handle_ != INVALID_HANDLE_VALUE && ::GetFileType(handle_) == FILE_TYPE_DISK; }
  bool missing() const { return error_ == ERROR_FILE_NOT_FOUND || error_ == ERROR_PATH_NOT_FOUND; }
  HANDLE handle() const { return handle_; }

 private:
  HANDLE handle_;
  DWORD error_ = 0;
};

std::optional<std::string> readToEnd(HANDLE file) {
  std::string bytes;
  char chunk[8192];
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file, chunk, sizeof chunk, &got, nullptr)) return std::nullopt;
    if (got == 0) return bytes;
    bytes.append(chunk, got);
  }
}

}  // namespace

std::optional<std::string> readHostFile(const std::string& hostPath, std::string* fault) {
  const OpenedFile file(hostPath);
  std::optional<std::string> bytes = file.regular() ? readToEnd(file.handle()) : std::nullopt;
  if (fault != nullptr) *fault = bytes || file.missing() ? "" : "not a regular file that can be read";
  return bytes;
}

bool regularFileOpens(const std::string& hostPath) { return OpenedFile(hostPath).regular(); }

}  // namespace qrz::platform
