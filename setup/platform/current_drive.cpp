// The current drive: the drive whose folder holds the working folder.
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/drive_map.h"
#include "platform/drive_paths.h"
#include "platform/file_services.h"
#include "platform/guarded.h"

namespace qrz::platform {

// Moves the working folder of the whole process to the drive's top folder and stores no letter;
// currentDrive works the drive out from that folder.
int changeDrive(int driveNumber) noexcept {
  return guarded(-1, [&]() -> int {
    if (driveNumber < 1 || driveNumber > 26) return -1;
    // Drive 3 gives 'A' + 2, the letter C; the range check keeps the sum within A to Z.
    const std::optional<DriveMapping> drive = findDrive(static_cast<char>('A' + driveNumber - 1));
    if (!drive || ::chdir(drive->folder.c_str()) != 0) return -1;
    return 0;
  });
}

int currentDrive() noexcept {
  return guarded(0, [&]() -> int {
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (error) return 0;
    const std::optional<char> letter = driveLetterOf(here.string());
    // C gives 67 - 65 + 1 = 3; 0 means no mapped folder holds the working folder, which
    // getDiskFree answers with EINVAL.
    return letter ? std::toupper(static_cast<unsigned char>(*letter)) - 'A' + 1 : 0;
  });
}

}  // namespace qrz::platform
