// The output folder on Windows: held open, without leave to delete it, so
// that it cannot be renamed or removed while the unpacker runs; its entries
// named by path below it. The file system finds names without regard to
// letter case itself, so no index of the names is made.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>

#include "dos_folder.h"
#include "interrupt_exit.h"
#include "new_file_windows.h"

namespace qrz::dos {
namespace {

// What a replacing file takes over from the file it replaces, as a file
// written over in place keeps it.
constexpr DWORD kPassedAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
constexpr DWORD kNotARegularFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;

std::string entryPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  const char last = folder.back();
  return last == '\\' || last == '/' || last == ':' ? folder + name : folder + "\\" + name;
}

int openAsFile(HANDLE handle, int flags) {
  if (handle == INVALID_HANDLE_VALUE) return -1;
  const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(handle), flags);
  if (fd < 0) ::CloseHandle(handle);
  return fd;
}

}  // namespace

OutputFolder::~OutputFolder() {
  if (handle_ >= 0) ::_close(handle_);
}

bool OutputFolder::openHost() {
  HANDLE folder = ::CreateFileA(hostFolder_.empty() ? "." : hostFolder_.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  BY_HANDLE_FILE_INFORMATION info{};
  if (folder != INVALID_HANDLE_VALUE &&
      (!::GetFileInformationByHandle(folder, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)) {
    ::CloseHandle(folder);
    return false;
  }
  handle_ = openAsFile(folder, _O_RDONLY);
  return handle_ >= 0;
}

void OutputFolder::listEntries() {}

// The entry of that name in any letter case, with the spelling it has; a
// link is an entry of its own, never what it leads to. A name with a
// wildcard names no entry (and cannot be made).
bool OutputFolder::findEntry(const std::string& name, EntryFacts& facts) {
  if (name.find_first_of("*?") != std::string::npos) return false;
  WIN32_FIND_DATAA entry;
  HANDLE search = ::FindFirstFileA(entryPath(hostFolder_, name).c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return false;
  ::FindClose(search);
  facts.spelling = entry.cFileName;
  facts.regularFile = (entry.dwFileAttributes & kNotARegularFile) == 0;
  facts.writable = (entry.dwFileAttributes & FILE_ATTRIBUTE_READONLY) == 0;
  facts.permissions = entry.dwFileAttributes & kPassedAttributes;
  return true;
}

void OutputFolder::fillRandomLetters(char* letters, int count) { windows::fillRandomLetters(letters, count); }

// One attempt at a new file of the temporary name; false only when the
// name was taken. Made and held as one step, so an interrupt never leaves
// it behind.
bool OutputFolder::makeTemporary(FileHandle& handle) {
  interrupt::Deferral deferral;
  const std::string path = entryPath(hostFolder_, temporaryName_);
  handle = windows::createNewFile(path);
  if (handle == kNoHandle) return errno != EEXIST;
  interrupt::holdFile(path.c_str());
  return true;
}

// Open for reading, and for setting its times, as the file's owner may on
// Linux.
FileHandle OutputFolder::openTemporaryForReading() {
  HANDLE file = ::CreateFileA(entryPath(hostFolder_, temporaryName_).c_str(), GENERIC_READ | FILE_WRITE_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  return openAsFile(file, _O_RDONLY | _O_BINARY);
}

bool OutputFolder::passOnPermissions() {
  return replacedPermissions_ == 0 ||
         ::SetFileAttributesA(entryPath(hostFolder_, temporaryName_).c_str(), replacedPermissions_) != 0;
}

// A rename does not replace a file on Windows; MoveFileEx does, and takes
// the link itself, never what it leads to, should one appear meanwhile.
bool OutputFolder::renameTemporary() {
  return ::MoveFileExA(entryPath(hostFolder_, temporaryName_).c_str(), entryPath(hostFolder_, landing_).c_str(),
                       MOVEFILE_REPLACE_EXISTING) != 0;
}

}  // namespace qrz::dos
