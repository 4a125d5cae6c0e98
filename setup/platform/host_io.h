// Whole-file transfers on host paths and descriptors, retried over short
// transfers and interruptions. Only the platform layer uses these.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/host_file.h"

namespace qrz::platform {

// A regular file opened for reading, or why not: `fd` is -1 then, and
// `fault` is empty when nothing is there at all. Anything that is not a
// regular file (a folder, a FIFO, a device) is not opened as one, and a
// FIFO or device is opened without waiting for the other side.
struct OpenedFile {
  int fd = -1;
  struct stat info {};
  std::string fault;
};
OpenedFile openRegularFile(const std::string& hostPath);

// Reads from an open descriptor to its end.
std::optional<std::string> readDescriptor(int fd);

// Writes every byte; false on any error.
bool writeDescriptor(int fd, std::string_view bytes);

// What a file written by replaceHostFile is given.
struct FileAttributes {
  mode_t mode = 0;                                      // permission bits
  std::optional<std::pair<uid_t, gid_t>> owner;         // owner and group
  std::optional<std::array<struct timespec, 2>> times;  // access, modification
};

// Writes `bytes` to a temporary file beside `hostPath`, gives it the
// attributes, flushes it to the disk and renames it over `hostPath`. The
// path therefore names the old file or the complete new one, never a mix;
// on any failure (a full disk) the temporary file is removed and the old
// file stays byte for byte. The path gets a new file: other hard links to
// the old one keep the old content.
bool replaceHostFile(const std::string& hostPath, std::string_view bytes, const FileAttributes& attributes);

// The permission bits of a new file: read and write for all, less the
// process's file creation mask.
mode_t newFileMode();

}  // namespace qrz::platform
