/*
 * Reads whole files through descriptors and ties a temporary folder's life to an object; failure
 * shows as an empty optional or an empty path.
 */
#include "host_files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace qrz::kit {

std::optional<std::vector<std::uint8_t>> readRegularFile(const std::string& path) {
  // O_NONBLOCK lets the open of a FIFO return at once; fstat then judges the very file that was
  // opened.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::vector<std::uint8_t>> bytes;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    bytes.emplace();
    // Only a hint: the loop reads to the end, whatever the size was.
    bytes->reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[1 << 16];
    for (;;) {
      const ssize_t got = ::read(fd, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      // A failed read yields none, not the bytes read so far.
      if (got < 0) bytes.reset();
      if (got <= 0) break;
      bytes->insert(bytes->end(), chunk, chunk + got);
    }
  }
  ::close(fd);
  return bytes;
}

std::optional<std::string> readRegularText(const std::string& path) {
  const std::optional<std::vector<std::uint8_t>> bytes = readRegularFile(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

TemporaryFolder::TemporaryFolder(std::string pattern) {
  // mkdtemp writes the name it chose into `pattern` itself.
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code error;
  if (!path_.empty()) std::filesystem::remove_all(path_, error);
}

}  // namespace qrz::kit
