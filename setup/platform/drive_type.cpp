#include "platform/drive_type.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/guarded.h"
#include "platform/system_text.h"

namespace qrz::platform {
namespace {

// File system magic numbers, as statfs reports them (linux/magic.h).
constexpr std::int64_t kNfs = 0x6969;
constexpr std::int64_t kSmb = 0x517b;
constexpr std::int64_t kCifs = 0xff534d42;
constexpr std::int64_t kSmb2 = 0xfe534d42;
constexpr std::int64_t kFuse = 0x65735546;
constexpr std::int64_t kIso9660 = 0x9660;
constexpr std::int64_t kUdf = 0x15013346;
constexpr std::int64_t kTmpfs = 0x01021994;
constexpr std::int64_t kRamfs = 0x858458f6;

// FUSE file systems that reach over a network, by the subtype the mount
// table gives them ("fuse.sshfs").
constexpr std::array<std::string_view, 9> kNetworkFuse{
    "sshfs", "rclone", "s3fs", "gcsfuse", "davfs", "curlftpfs", "glusterfs", "smbnetfs", "afpfs"};

// The file system type of the mount that holds `device`, from the mount
// table: the field after " - " of the line whose "major:minor" matches.
std::optional<std::string> mountTypeOf(dev_t device) {
  std::ifstream table("/proc/self/mountinfo");
  const std::string wanted = std::to_string(major(device)) + ":" + std::to_string(minor(device));
  std::string line;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string id, parent, numbers;
    fields >> id >> parent >> numbers;
    const auto dash = line.find(" - ");
    if (numbers == wanted && dash != std::string::npos) {
      std::istringstream rest(line.substr(dash + 3));
      std::string type;
      rest >> type;
      return type;
    }
  }
  return std::nullopt;
}

bool isNetworkFuse(const std::string& hostFolder) {
  struct stat info {};
  if (::stat(hostFolder.c_str(), &info) != 0) return false;
  const std::optional<std::string> type = mountTypeOf(info.st_dev);
  if (!type) return false;
  const auto dot = type->find('.');
  const std::string_view subtype =
      dot == std::string::npos ? std::string_view{} : std::string_view(*type).substr(dot + 1);
  for (const std::string_view network : kNetworkFuse) {
    if (subtype == network) return true;
  }
  return false;
}

}  // namespace

DriveType driveTypeOfFolder(const std::string& hostFolder) noexcept {
  return guarded(DriveType::kUnknown, [&]() -> DriveType {
    struct stat info {};
    if (::stat(hostFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return DriveType::kNoRootDir;
    struct statfs fs {};
    if (::statfs(hostFolder.c_str(), &fs) != 0) return DriveType::kUnknown;
    // The magic is a signed word on some hosts; compare its 32 low bits.
    switch (static_cast<std::int64_t>(static_cast<std::uint32_t>(fs.f_type))) {
      case kNfs:
      case kSmb:
      case kCifs:
      case kSmb2:
        return DriveType::kRemote;
      case kFuse:
        return isNetworkFuse(hostFolder) ? DriveType::kRemote : DriveType::kFixed;
      case kIso9660:
      case kUdf:
        return DriveType::kCdrom;
      case kTmpfs:
      case kRamfs:
        return DriveType::kRamdisk;
      default:
        return DriveType::kFixed;
    }
  });
}

unsigned GetDriveTypeA(const std::string& rootPath) noexcept {
  return guarded(0u, [&]() -> unsigned {
    if (rootPath.size() != 3 || !startsWithDriveRoot(rootPath)) return static_cast<unsigned>(DriveType::kNoRootDir);
    const std::optional<DriveMapping> drive = findDrive(rootPath[0]);
    if (!drive) return static_cast<unsigned>(DriveType::kNoRootDir);
    // A type given in the setting stands even while the folder is missing, as
    // an empty floppy drive is still a removable drive; without one, a
    // missing folder is a drive without a root.
    return static_cast<unsigned>(drive->type.value_or(driveTypeOfFolder(drive->folder)));
  });
}

}  // namespace qrz::platform
