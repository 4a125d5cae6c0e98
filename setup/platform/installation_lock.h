// The lock that keeps two installations out of one home directory at once.
//
// A setup that writes into a home directory (install.ini, its directories,
// the second stage) holds the lock exclusively from its first write to the
// start of the second stage, which takes the lock over and holds it for its
// whole run; a User installation, which only reads the home directory,
// holds it shared. The lock is an advisory lock on the file
// "install.ini.lock" beside install.ini (flock on Linux, LockFileEx on
// Windows): it goes with the process that holds it, however that process
// ends, so a crash leaves no stale lock.
// The last holder removes the file; one left by a crash is taken again.
#pragma once

#include <string>
#include <vector>

namespace qrz::platform {

enum class LockMode { kExclusive, kShared };

enum class LockOutcome {
  kHeld,         // this process holds the lock now
  kBusy,         // another installation holds it: nothing may be written
  kUnavailable,  // no lock file can be made there (a read-only folder, a
                 // folder outside its drive); the caller goes on without,
                 // and its own writes report why they fail
};

// The lock file's name beside install.ini.
inline constexpr const char* kInstallationLockFile = "install.ini.lock";

class InstallationLock;
bool startProgram(const std::string& programPath, const std::vector<std::string>& arguments,
                  InstallationLock* handOver) noexcept;

class InstallationLock {
 public:
  InstallationLock() = default;
  ~InstallationLock() { release(); }
  InstallationLock(const InstallationLock&) = delete;
  InstallationLock& operator=(const InstallationLock&) = delete;

  // Takes the lock of the home directory `homeDir` (a drive path), without
  // waiting. The lock of that directory that this process was handed when
  // it was started is taken over, so the handover leaves no moment in
  // which another installation could step in. A lock held already is
  // released first.
  LockOutcome acquire(const std::string& homeDir, LockMode mode) noexcept;

  // Gives the lock up; the lock file goes when no other process holds it.
  // After a handover the started program keeps holding it.
  void release() noexcept;

  bool held() const noexcept { return descriptor_ >= 0; }
  // The home directory as it was given to acquire.
  const std::string& homeDir() const noexcept { return homeDir_; }

 private:
  // The program start passes the lock on to the program it starts.
  friend bool startProgram(const std::string& programPath, const std::vector<std::string>& arguments,
                           InstallationLock* handOver) noexcept;

  int descriptor_ = -1;  // on Windows the handle, of which 32 bits count
  std::string hostPath_;
  std::string homeDir_;
  bool handedOver_ = false;
};

}  // namespace qrz::platform
