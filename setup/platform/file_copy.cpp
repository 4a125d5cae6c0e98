// CopyFileA on host files: write a temporary file beside the target, then
// rename it over the target, so the target is either the old file or the
// complete copy.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <string>

#include "platform/drive_paths.h"
#include "platform/file_services.h"
#include "platform/guarded.h"
#include "platform/host_io.h"

namespace qrz::platform {
namespace {

struct Source {
  std::string bytes;
  struct stat info {};
};

std::optional<Source> readSource(const std::string& hostPath) {
  const OpenedFile file = openRegularFile(hostPath);
  if (file.fd < 0) return std::nullopt;
  std::optional<std::string> bytes = readDescriptor(file.fd);
  ::close(file.fd);
  if (!bytes) return std::nullopt;
  return Source{std::move(*bytes), file.info};
}

// Whether the existing target (if any) may be replaced.
bool targetReplaceable(const std::string& hostPath, const struct stat& source, bool failIfExists) {
  struct stat target {};
  if (::stat(hostPath.c_str(), &target) != 0) return true;
  if (failIfExists || S_ISDIR(target.st_mode)) return false;
  if ((target.st_mode & 0222) == 0) return false;  // the read-only attribute
  return !(target.st_dev == source.st_dev && target.st_ino == source.st_ino);
}

}  // namespace

bool CopyFileA(const std::string& existingFile, const std::string& newFile, bool failIfExists) noexcept {
  return guarded(false, [&]() -> bool {
    const std::optional<std::string> sourceHost = hostPathOf(existingFile);
    const std::optional<std::string> targetHost = writableHostPathOf(newFile);
    if (!sourceHost || !targetHost) return false;
    const std::optional<Source> source = readSource(*sourceHost);
    if (!source || !targetReplaceable(*targetHost, source->info, failIfExists)) return false;
    const FileAttributes attributes{source->info.st_mode & 0777, std::nullopt,
                                    std::array{source->info.st_atim, source->info.st_mtim}};
    return replaceHostFile(*targetHost, source->bytes, attributes);
  });
}

}  // namespace qrz::platform
