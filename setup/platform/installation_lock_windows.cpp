// The installation lock as LockFileEx on install.ini.lock, taken without
// waiting: exclusive for a writer, shared for a reader. The file is opened
// without leave to delete it, so it cannot go while anyone has it open:
// the last holder deletes it only when no other process holds it open at
// all, and otherwise leaves it for the next taker.
#include <windows.h>

#include <optional>

#include "platform/drive_paths.h"
#include "platform/guarded.h"
#include "platform/handed_lock.h"
#include "platform/installation_lock.h"

namespace qrz::platform {
namespace {

// The lock's handle is kept as the layer's descriptor: Windows gives handles
// 32 significant bits, so that they can be passed on as numbers.
// LongToHandle and HandleToLong are macros in the 32-bit headers.
HANDLE handleOf(int descriptor) { return LongToHandle(descriptor); }
int descriptorOf(HANDLE handle) { return HandleToLong(handle); }

constexpr DWORD kSharing = FILE_SHARE_READ | FILE_SHARE_WRITE;

std::optional<std::string> lockFileOf(const std::string& homeDir) {
  const std::optional<std::string> folder = writableHostPathOf(homeDir);
  if (!folder) return std::nullopt;
  return (folder->back() == '\\' ? *folder : *folder + "\\") + kInstallationLockFile;
}

// The lock file itself, never a link in its place; read-only where the
// folder lets us read but not write.
HANDLE openLockFile(const std::string& path) {
  constexpr DWORD kFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, kSharing, nullptr, OPEN_ALWAYS, kFlags, nullptr);
  if (file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED) {
    file = ::CreateFileA(path.c_str(), GENERIC_READ, kSharing, nullptr, OPEN_EXISTING, kFlags, nullptr);
  }
  return file;
}

std::optional<BY_HANDLE_FILE_INFORMATION> informationOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &information)) return std::nullopt;
  return information;
}

bool isPlainFile(HANDLE file) {
  const std::optional<BY_HANDLE_FILE_INFORMATION> information = informationOf(file);
  return information && (information->dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

// Whether `file` is the file the path names.
bool namesFile(HANDLE file, const std::string& path) {
  const HANDLE named = ::CreateFileA(path.c_str(), 0, kSharing | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  const std::optional<BY_HANDLE_FILE_INFORMATION> a = informationOf(file);
  const std::optional<BY_HANDLE_FILE_INFORMATION> b = informationOf(named);
  ::CloseHandle(named);
  return a && b && a->dwVolumeSerialNumber == b->dwVolumeSerialNumber && a->nFileIndexHigh == b->nFileIndexHigh &&
         a->nFileIndexLow == b->nFileIndexLow;
}

// A request that fails leaves ERROR_LOCK_VIOLATION when another holds the
// lock; Wine fails it without setting an error, which counts the same.
bool lock(HANDLE file, LockMode mode, bool wait) {
  OVERLAPPED whole{};
  ::SetLastError(ERROR_LOCK_VIOLATION);
  const DWORD flags = (mode == LockMode::kExclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0) | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
  return ::LockFileEx(file, flags, 0, MAXDWORD, MAXDWORD, &whole) != 0;
}

void unlock(HANDLE file) {
  OVERLAPPED whole{};
  ::UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &whole);
}

// The handle of this lock file that the starting process handed over,
// locked in `mode`; none when there is none. A lock belongs to the process
// that took it, so the starting setup's goes when it lets go, right after
// the start: the request waits for that, and the system grants it in the
// same moment, before any other taker. The hint is taken once, so the
// programs this one starts do not see it.
HANDLE takeHandedOverLock(const std::string& path, LockMode mode) {
  const std::optional<int> handed = handedLockDescriptor();
  if (!handed) return INVALID_HANDLE_VALUE;
  forgetHandedLock();
  const HANDLE file = handleOf(*handed);
  if (!isPlainFile(file) || !namesFile(file, path) || !lock(file, mode, true)) return INVALID_HANDLE_VALUE;
  ::SetHandleInformation(file, HANDLE_FLAG_INHERIT, 0);
  return file;
}

}  // namespace

LockOutcome InstallationLock::acquire(const std::string& homeDir, LockMode mode) noexcept {
  release();
  return guarded(LockOutcome::kUnavailable, [&]() -> LockOutcome {
    const std::optional<std::string> path = lockFileOf(homeDir);
    if (!path) return LockOutcome::kUnavailable;
    HANDLE file = takeHandedOverLock(*path, mode);
    if (file == INVALID_HANDLE_VALUE) {
      file = openLockFile(*path);
      if (file == INVALID_HANDLE_VALUE) return LockOutcome::kUnavailable;
      const bool plain = isPlainFile(file);
      if (!plain || !lock(file, mode, false)) {
        const bool busy = plain && ::GetLastError() == ERROR_LOCK_VIOLATION;
        ::CloseHandle(file);
        return busy ? LockOutcome::kBusy : LockOutcome::kUnavailable;
      }
    }
    descriptor_ = descriptorOf(file);
    hostPath_ = *path;
    homeDir_ = homeDir;
    handedOver_ = false;
    return LockOutcome::kHeld;
  });
}

void InstallationLock::release() noexcept {
  if (descriptor_ < 0) return;
  const HANDLE file = handleOf(descriptor_);
  unlock(file);
  // Only a holder that can have the lock to itself tries to delete the
  // file, and the deletion fails while another process has it open.
  const bool alone = !handedOver_ && lock(file, LockMode::kExclusive, false);
  if (alone) unlock(file);
  ::CloseHandle(file);
  if (alone) ::DeleteFileA(hostPath_.c_str());
  descriptor_ = -1;
  hostPath_.clear();
  homeDir_.clear();
  handedOver_ = false;
}

}  // namespace qrz::platform
