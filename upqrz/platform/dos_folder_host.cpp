// The output folder on Linux: one directory handle, and every entry made,
// examined, renamed and removed relative to it.
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "dos_folder.h"
#include "interrupt_exit.h"

namespace qrz::dos {

OutputFolder::~OutputFolder() {
  if (handle_ >= 0) ::close(handle_);
}

bool OutputFolder::openHost() {
  handle_ = ::open(hostFolder_.empty() ? "." : hostFolder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return handle_ >= 0;
}

// A folder that can be written but not read gives no list; its names are
// then found in their own spelling only.
void OutputFolder::listEntries() {
  const int listing = ::openat(handle_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* dir = ::fdopendir(listing);
  if (!dir) {
    ::close(listing);
    return;
  }
  while (dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      remember(entry->d_name);
    }
  }
  ::closedir(dir);
}

// The entry of exactly this spelling, not what a link leads to.
bool OutputFolder::findEntry(const std::string& name, EntryFacts& facts) {
  struct stat info {};
  if (::fstatat(handle_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
  facts.spelling = name;
  facts.regularFile = S_ISREG(info.st_mode);
  facts.writable = (info.st_mode & 0222) != 0;
  facts.permissions = info.st_mode & 0777;
  return true;
}

// Letters that another run, or another program, is unlikely to choose at
// the same moment; a name that exists is simply passed over.
void OutputFolder::fillRandomLetters(char* letters, int count) {
  unsigned char noise[16];
  if (count > static_cast<int>(sizeof noise)) count = sizeof noise;
  if (::getrandom(noise, static_cast<std::size_t>(count), GRND_NONBLOCK) != count) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    unsigned long mixed = static_cast<unsigned long>(now.tv_nsec) * 2654435761u ^
                          static_cast<unsigned long>(::getpid());
    for (int i = 0; i < count; ++i) {
      noise[i] = static_cast<unsigned char>(mixed);
      mixed = mixed * 6364136223846793005u + 1442695040888963407u;
    }
  }
  for (int i = 0; i < count; ++i) letters[i] = static_cast<char>('a' + noise[i] % 26);
}

// One attempt at a new file of the temporary name; false only when the
// name was taken. Made and held as one step, so an interrupt never leaves
// it behind.
bool OutputFolder::makeTemporary(FileHandle& handle) {
  interrupt::Deferral deferral;
  handle = ::openat(handle_, temporaryName_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (handle == kNoHandle) return errno != EEXIST;
  interrupt::holdFile(handle_, temporaryName_);
  return true;
}

FileHandle OutputFolder::openTemporaryForReading() {
  return ::openat(handle_, temporaryName_, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

bool OutputFolder::passOnPermissions() {
  const FileHandle handle = openTemporaryForReading();
  if (handle == kNoHandle) return false;
  const bool passed = ::fchmod(handle, static_cast<mode_t>(replacedPermissions_)) == 0;
  return ::close(handle) == 0 && passed;
}

bool OutputFolder::renameTemporary() {
  return ::renameat(handle_, temporaryName_, handle_, landing_.c_str()) == 0;
}

}  // namespace qrz::dos
