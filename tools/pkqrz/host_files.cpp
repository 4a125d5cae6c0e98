/*
 * Implements the packer's file services as thin wrappers over POSIX calls, leaving errno as the
 * failed call set it.
 */
#include "host_files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace qrz::pk::host {

const char kPathSeparators[] = "/";

bool inspectFile(const std::string& path, FileFacts& facts) {
  struct stat status {};
  // stat follows symbolic links, so a link is judged by the file it points to.
  if (::stat(path.c_str(), &status) != 0) return false;
  facts.kind = S_ISDIR(status.st_mode)   ? FileKind::directory
               : S_ISREG(status.st_mode) ? FileKind::regular
                                         : FileKind::other;
  facts.size = static_cast<std::uint64_t>(status.st_size);
  facts.modified = status.st_mtime;
  return true;
}

int openForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY); }

// mkstemp makes the file for its owner alone; the archive gets what any
// new file gets.
int createTemporaryFile(std::string& path) {
  const int fd = ::mkstemp(path.data());
  if (fd < 0) return fd;
  // The mask can be read only by setting it, so it is put back at once. With a mask of 022 the
  // file gets 0666 & ~022 = 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  return fd;
}

bool syncFile(int fd) { return ::fsync(fd) == 0; }

bool replaceFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool localTime(std::time_t when, std::tm& local) { return ::localtime_r(&when, &local) != nullptr; }

}  // namespace qrz::pk::host
