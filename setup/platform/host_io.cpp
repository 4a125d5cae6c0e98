/*
 * Reads and replaces whole files through POSIX descriptors. Reading opens the path, checks the
 * type on the open descriptor and then loops to the end; replacing fills a temporary file, sets
 * its attributes and renames it into place. The descriptor loops leave closing to their callers.
 */
#include "platform/host_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace qrz::platform {
namespace {

// "/a/b" gives "/a", "/a" gives "/", and a bare name gives the current folder.
std::string folderOf(const std::string& hostPath) {
  const auto slash = hostPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

bool writeWithAttributes(int fd, std::string_view bytes, const FileAttributes& attributes) {
  if (!writeDescriptor(fd, bytes)) return false;
  // The owner first: a change of owner clears the set-id bits again.
  if (attributes.owner && ::fchown(fd, attributes.owner->first, attributes.owner->second) != 0) return false;
  // mkostemp creates the file with mode 0600, and fchmod sets the wanted bits regardless of the
  // process's mask.
  if (::fchmod(fd, attributes.mode) != 0) return false;
  // Set after the last write, which would otherwise move the modification time on.
  if (attributes.times && ::futimens(fd, attributes.times->data()) != 0) return false;
  return ::fsync(fd) == 0;
}

}  // namespace

std::optional<std::string> readDescriptor(int fd) {
  std::string bytes;
  char chunk[8192];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return bytes;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
}

OpenedFile openRegularFile(const std::string& hostPath) {
  OpenedFile file;
  // Without O_NONBLOCK, opening a FIFO waits for a writer, for ever.
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR means a parent in the path is no folder, so the file counts as missing too.
    if (errno != ENOENT && errno != ENOTDIR) file.fault = std::strerror(errno);
    return file;
  }
  if (::fstat(fd, &file.info) != 0) {
    file.fault = std::strerror(errno);
  } else if (S_ISDIR(file.info.st_mode)) {
    file.fault = "a folder, not a file";
  } else if (!S_ISREG(file.info.st_mode)) {
    file.fault = "not a regular file";
  } else {
    // From here the caller owns the descriptor and must close it.
    file.fd = fd;
    return file;
  }
  ::close(fd);
  return file;
}

std::optional<std::string> readHostFile(const std::string& hostPath, std::string* fault) {
  OpenedFile file = openRegularFile(hostPath);
  std::optional<std::string> bytes;
  if (file.fd >= 0) {
    bytes = readDescriptor(file.fd);
    // The error text is taken before close, which may change errno.
    if (!bytes) file.fault = std::strerror(errno);
    ::close(file.fd);
  }
  if (fault != nullptr) *fault = std::move(file.fault);
  return bytes;
}

bool regularFileOpens(const std::string& hostPath) {
  const OpenedFile file = openRegularFile(hostPath);
  if (file.fd < 0) return false;
  ::close(file.fd);
  return true;
}

bool writeDescriptor(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    // A write may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

bool replaceHostFile(const std::string& hostPath, std::string_view bytes, const FileAttributes& attributes) {
  // The temporary file lies in the target's own folder because rename cannot cross file systems.
  std::string temporary = folderOf(hostPath) + "/.qrz-new-XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = writeWithAttributes(fd, bytes, attributes);
  // Closed even after a failed write, and a close that reports an error also prevents the rename.
  const bool closed = ::close(fd) == 0;
  if (written && closed && ::rename(temporary.c_str(), hostPath.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

mode_t newFileMode() {
  // The mask can only be read by setting it; the program has one thread.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // A mask of 022 gives 0644.
  return 0666 & ~mask;
}

}  // namespace qrz::platform
