// The C run-time's exclusive open, and KERNEL32's rename that replaces.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "platform/fresh_file.h"

namespace qrz::platform {

std::FILE* createFreshFile(const std::string& hostPath) noexcept {
  // _O_EXCL together with _O_CREAT makes the open fail when the name exists.
  const int descriptor =
      ::_open(hostPath.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (descriptor < 0) return nullptr;
  std::FILE* file = ::_fdopen(descriptor, "wb");
  // The stream owns the descriptor only once _fdopen succeeds; until then it must be closed here.
  if (file == nullptr) ::_close(descriptor);
  return file;
}

bool replaceFile(const std::string& from, const std::string& to) noexcept {
  // Without MOVEFILE_COPY_ALLOWED, a move to another volume fails.
  return ::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace qrz::platform
