#define _CRT_RAND_S  // rand_s, the system's random numbers
#include "new_file_windows.h"

#include <stdlib.h>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>

namespace qrz::windows {

// CREATE_NEW is _O_CREAT | _O_EXCL; the handle is made here rather than by
// _open because only a handle shared for deletion can be removed by the
// console handler while the program still writes it.
int createNewFile(const std::string& path) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    errno = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? EEXIST : EACCES;
    return -1;
  }
  const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(file), _O_RDWR | _O_BINARY);
  if (fd < 0) ::CloseHandle(file);
  return fd;
}

void fillRandomLetters(char* letters, int count) {
  for (int i = 0; i < count; ++i) {
    unsigned int noise = 0;
    if (::rand_s(&noise) != 0) noise = static_cast<unsigned int>(::GetTickCount64()) * 2654435761u + i;
    letters[i] = static_cast<char>('a' + noise % 26);
  }
}

}  // namespace qrz::windows
