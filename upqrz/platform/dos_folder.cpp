#include "dos_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "interrupt_exit.h"

namespace qrz::dos {
namespace {

constexpr char kTemporaryPrefix[] = ".upqrz-";
constexpr int kRandomLetters = 6;
constexpr int kTemporaryAttempts = 100;
static_assert(sizeof kTemporaryPrefix - 1 + kRandomLetters < OutputFolder::kTemporaryNameSize,
              "the temporary name fits its field");

std::string lowerCase(std::string name) {
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

// Letters that another run, or another program, is unlikely to choose at
// the same moment; a name that exists is simply passed over.
void fillRandomLetters(char* letters) {
  unsigned char noise[kRandomLetters];
  if (::getrandom(noise, sizeof noise, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof noise)) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    unsigned long mixed = static_cast<unsigned long>(now.tv_nsec) * 2654435761u ^
                          static_cast<unsigned long>(::getpid());
    for (unsigned char& n : noise) {
      n = static_cast<unsigned char>(mixed);
      mixed = mixed * 6364136223846793005u + 1442695040888963407u;
    }
  }
  for (int i = 0; i < kRandomLetters; ++i) letters[i] = static_cast<char>('a' + noise[i] % 26);
}

}  // namespace

OutputFolder::~OutputFolder() {
  if (handle_ >= 0) ::close(handle_);
}

bool OutputFolder::open(const std::string& path) {
  const std::string host = hostPath(path);
  handle_ = ::open(host.empty() ? "." : host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle_ < 0) return false;
  listEntries();
  return true;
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

void OutputFolder::remember(const std::string& spelling) {
  auto [known, added] = spellings_.try_emplace(lowerCase(spelling), spelling);
  if (!added && spelling < known->second) known->second = spelling;
}

// Sets landing_ to the entry `name` lands on and tells whether it exists
// (then `info` describes it, the entry itself, not what a link leads to).
// An entry of the index that is gone since is passed over.
bool OutputFolder::lookUp(const std::string& name, struct stat& info) {
  landing_ = name;
  if (::fstatat(handle_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return true;
  auto known = spellings_.find(lowerCase(name));
  if (known == spellings_.end()) return false;
  if (::fstatat(handle_, known->second.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
  landing_ = known->second;
  return true;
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

void OutputFolder::chooseTemporaryName() {
  std::memcpy(temporaryName_, kTemporaryPrefix, sizeof kTemporaryPrefix - 1);
  fillRandomLetters(temporaryName_ + sizeof kTemporaryPrefix - 1);
  temporaryName_[sizeof kTemporaryPrefix - 1 + kRandomLetters] = '\0';
}

// Every member takes the name of the one before, free again once that was
// renamed: the folder's entries for it stay where they are, which keeps
// the file system's work for a member the same however many it holds.
FileHandle OutputFolder::createTemporary(const std::string& name) {
  if (handle_ < 0) return kNoHandle;
  struct stat info {};
  replacing_ = lookUp(name, info);
  if (replacing_ && (!S_ISREG(info.st_mode) || (info.st_mode & 0222) == 0)) return kNoHandle;
  replacedPermissions_ = info.st_mode & 0777;
  if (temporaryName_[0] == '\0') chooseTemporaryName();
  FileHandle handle = kNoHandle;
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    if (makeTemporary(handle)) return handle;
    chooseTemporaryName();
  }
  return kNoHandle;
}

FileHandle OutputFolder::openTemporaryForReading() {
  return ::openat(handle_, temporaryName_, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

bool OutputFolder::passOnPermissions() {
  const FileHandle handle = openTemporaryForReading();
  if (handle == kNoHandle) return false;
  const bool passed = ::fchmod(handle, replacedPermissions_) == 0;
  return ::close(handle) == 0 && passed;
}

bool OutputFolder::replaceWithTemporary() {
  if (replacing_ && !passOnPermissions()) return false;
  {
    interrupt::Deferral deferral;
    if (::renameat(handle_, temporaryName_, handle_, landing_.c_str()) != 0) return false;
    interrupt::releaseFile();
  }
  remember(landing_);
  return true;
}

}  // namespace qrz::dos
