// Scratch space for the platform tests: temporary folders that serve as
// drives, settings changed for the length of a test, and a child process
// without the superuser's powers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qrz::platform::testing {

// A fresh folder, removed with everything in it at the end of its scope.
class TempFolder {
 public:
  explicit TempFolder(const std::string& base = "/tmp");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // The host path of a name below the folder ("a/b" for a/b).
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Sets (or with none, removes) an environment variable and restores the
// earlier state at the end of its scope.
class ScopedSetting {
 public:
  ScopedSetting(const char* name, const std::optional<std::string>& value);
  ~ScopedSetting();
  ScopedSetting(const ScopedSetting&) = delete;
  ScopedSetting& operator=(const ScopedSetting&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

// A scratch folder that drive paths reach, for tests that run on either
// system: on Linux it is drive C: (QRZ_DRIVES) for the object's lifetime,
// on Windows its path is a drive path already.
class ScratchDrive {
 public:
  ScratchDrive();
  // The drive path of a name below the folder ("qrz\\install.ini").
  std::string drivePath(const std::string& name) const { return prefix_ + name; }
  // The host path of the same name ("qrz/install.ini").
  std::string hostPath(const std::string& name) const { return folder_ / name; }

 private:
  TempFolder folder_;
  std::optional<ScopedSetting> drives_;
  std::string prefix_;
};

void writeFile(const std::string& hostPath, const std::string& bytes);
// The bytes of the file; none when it cannot be read.
std::optional<std::string> readFile(const std::string& hostPath);
void makeFolders(const std::string& hostPath);  // with missing parents

// Runs `body` in a forked child whose files may grow to `bytes` at most (a
// full disk, as a write sees it: the write fails with EFBIG, no signal);
// returns the child's exit code, or -1 when it could not be run.
int runWithFileSizeLimit(unsigned long bytes, const std::function<int()>& body);

// Runs `body` in a forked child that is ended after `seconds`; returns the
// child's exit code, or -1 when it could not be run or did not end in time.
int runWithTimeLimit(unsigned seconds, const std::function<int()>& body);

// The names in a folder, in byte order.
std::vector<std::string> folderEntries(const std::string& hostPath);

// Runs `body` in a forked child that has given up the superuser's user
// and groups for "nobody"'s; returns the child's exit code (body's
// result), or -1 when the child could not be made or dropped nothing.
int runAsNobody(const std::function<int()>& body);

}  // namespace qrz::platform::testing
