// The packer's file services on the host: what it learns of an input, how
// it reads one, and how its archive comes into being under a temporary name
// and then replaces the archive of its own name. Files are read and written
// byte for byte.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace qrz::pk::host {

// What ends a folder's name in a path: a member's name is what follows the
// last of these.
extern const char kPathSeparators[];

enum class FileKind { regular, directory, other };

struct FileFacts {
  FileKind kind = FileKind::other;
  std::uint64_t size = 0;
  std::time_t modified = 0;
};

// False, with errno set, when the path names nothing that can be examined.
bool inspectFile(const std::string& path, FileFacts& facts);
// A file descriptor open for reading, or -1 with errno set.
int openForReading(const std::string& path);
// A new file of `path`, whose last six characters (XXXXXX) are replaced by
// the name chosen, open for writing with the permissions a new file gets;
// -1 with errno set when none can be made.
int createTemporaryFile(std::string& path);
// Writes the file's data through to the disk.
bool syncFile(int fd);
// Gives `from` the name `to`, replacing a file of that name; errno on failure.
bool replaceFile(const std::string& from, const std::string& to);
// The local time of `when`, in the time zone of the process.
bool localTime(std::time_t when, std::tm& local);

}  // namespace qrz::pk::host
