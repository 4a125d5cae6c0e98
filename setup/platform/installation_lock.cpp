#include "platform/installation_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "platform/drive_paths.h"
#include "platform/guarded.h"
#include "platform/handed_lock.h"

namespace qrz::platform {
namespace {

// A file made and removed by others between our open and our lock is
// tried again; after this many tries the lock counts as busy.
constexpr int kOpenAttempts = 4;

// The lock file in the home directory's folder, which must lie inside its
// drive; the file's own name is never followed, so a link there cannot
// lead the lock (or its removal) anywhere else.
std::optional<std::string> lockFileOf(const std::string& homeDir) {
  const std::optional<std::string> folder = writableHostPathOf(homeDir);
  if (!folder) return std::nullopt;
  return (folder->back() == '/' ? *folder : *folder + "/") + kInstallationLockFile;
}

int lockOperation(LockMode mode) { return (mode == LockMode::kExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB; }

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `fd` is the file that `hostPath` names now: a holder that went
// away may have removed it after we opened it.
bool namesFile(int fd, const std::string& hostPath) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::lstat(hostPath.c_str(), &named) == 0 && sameFile(opened, named);
}

// The lock file opened without following a link; read-only where the
// folder lets us read but not write (a shared installation that others
// made). -1 with errno when it cannot be opened.
int openLockFile(const std::string& hostPath) {
  constexpr int kFlags = O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  const int fd = ::open(hostPath.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
  if (fd >= 0 || (errno != EACCES && errno != EROFS && errno != EPERM)) return fd;
  return ::open(hostPath.c_str(), O_RDONLY | kFlags);
}

bool isRegularFile(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// The descriptor of this lock file that the starting process handed over,
// locked in `mode`; -1 when there is none. The hint is taken once, so the
// programs this one starts do not see it.
int takeHandedOverLock(const std::string& hostPath, LockMode mode) {
  const std::optional<int> handed = handedLockDescriptor();
  if (!handed) return -1;
  forgetHandedLock();
  const int fd = *handed;
  if (!isRegularFile(fd) || !namesFile(fd, hostPath) || ::flock(fd, lockOperation(mode)) != 0) return -1;
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  return fd;
}

}  // namespace

LockOutcome InstallationLock::acquire(const std::string& homeDir, LockMode mode) noexcept {
  release();
  return guarded(LockOutcome::kUnavailable, [&]() -> LockOutcome {
    const std::optional<std::string> host = lockFileOf(homeDir);
    if (!host) return LockOutcome::kUnavailable;
    int fd = takeHandedOverLock(*host, mode);
    for (int attempt = 0; fd < 0 && attempt < kOpenAttempts; ++attempt) {
      fd = openLockFile(*host);
      if (fd < 0) return LockOutcome::kUnavailable;
      if (!isRegularFile(fd) || ::flock(fd, lockOperation(mode)) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? LockOutcome::kBusy : LockOutcome::kUnavailable;
      }
      if (!namesFile(fd, *host)) {
        ::close(fd);
        fd = -1;
      }
    }
    if (fd < 0) return LockOutcome::kBusy;
    descriptor_ = fd;
    hostPath_ = *host;
    homeDir_ = homeDir;
    handedOver_ = false;
    return LockOutcome::kHeld;
  });
}

void InstallationLock::release() noexcept {
  if (descriptor_ < 0) return;
  // Only a holder that can have the lock to itself removes the file;
  // another that holds it shared keeps it.
  if (!handedOver_ && ::flock(descriptor_, LOCK_EX | LOCK_NB) == 0 && namesFile(descriptor_, hostPath_)) {
    ::unlink(hostPath_.c_str());
  }
  ::close(descriptor_);
  descriptor_ = -1;
  hostPath_.clear();
  homeDir_.clear();
  handedOver_ = false;
}

}  // namespace qrz::platform
