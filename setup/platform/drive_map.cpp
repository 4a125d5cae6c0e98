#include "platform/drive_map.h"

#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include "platform/guarded.h"
#include "platform/settings.h"

namespace qrz::platform {
namespace {

constexpr const char* kSettingName = "QRZ_DRIVES";
constexpr const char* kDefaultSetting = "C=/";

constexpr std::array<std::pair<std::string_view, DriveType>, 5> kTypeNames{{
    {"fixed", DriveType::kFixed},
    {"remote", DriveType::kRemote},
    {"removable", DriveType::kRemovable},
    {"cdrom", DriveType::kCdrom},
    {"ramdisk", DriveType::kRamdisk},
}};

std::optional<DriveType> typeNamed(std::string_view name) {
  for (const auto& [text, type] : kTypeNames) {
    if (text == name) return type;
  }
  return std::nullopt;
}

// "/srv/kit/" and "/srv/kit" name the same folder; the map keeps the second.
std::string withoutTrailingSlashes(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// One "L=/folder[:type]" entry; an empty text on success, else the fault.
std::string parseEntry(std::string_view entry, DriveMapping& mapping) {
  if (entry.size() < 3 || entry[1] != '=' ||
      std::isalpha(static_cast<unsigned char>(entry[0])) == 0 ||
      static_cast<unsigned char>(entry[0]) > 0x7f) {
    return "expected a drive letter and \"=\"";
  }
  mapping.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(entry[0])));
  std::string_view folder = entry.substr(2);
  // A ":" introduces a type only when a type name follows it, so a typo in
  // the type is a fault rather than a folder of that strange name.
  const auto colon = folder.rfind(':');
  if (colon != std::string_view::npos) {
    mapping.type = typeNamed(folder.substr(colon + 1));
    if (!mapping.type) {
      return "unknown drive type \"" + std::string(folder.substr(colon + 1)) +
             "\" (fixed, remote, removable, cdrom or ramdisk)";
    }
    folder = folder.substr(0, colon);
  }
  // The working folder changes with the current drive, so a relative folder
  // would name different places at different times.
  if (folder.empty() || folder.front() != '/') {
    return "the folder must be an absolute path";
  }
  mapping.folder = withoutTrailingSlashes(std::string(folder));
  return {};
}

bool letterTaken(const DriveMap& map, char letter) {
  for (const DriveMapping& drive : map.drives) {
    if (drive.letter == letter) return true;
  }
  return false;
}

}  // namespace

DriveMap parseDriveSetting(const std::string& text) noexcept {
  return guarded(DriveMap{{}, "out of memory"}, [&]() -> DriveMap {
    DriveMap map;
    std::string_view rest = text;
    for (;;) {
      const auto comma = rest.find(',');
      const std::string_view entry = rest.substr(0, comma);
      DriveMapping mapping;
      std::string fault = parseEntry(entry, mapping);
      if (fault.empty() && letterTaken(map, mapping.letter)) {
        fault = std::string("drive ") + mapping.letter + ": is mapped twice";
      }
      if (!fault.empty()) {
        return DriveMap{{}, std::string(kSettingName) + ": \"" + std::string(entry) + "\": " + fault};
      }
      map.drives.push_back(std::move(mapping));
      if (comma == std::string_view::npos) break;
      rest = rest.substr(comma + 1);
    }
    return map;
  });
}

DriveMap currentDriveMap() noexcept {
  return guarded(DriveMap{{}, "out of memory"}, [&]() -> DriveMap {
    return parseDriveSetting(settingOr(kSettingName, kDefaultSetting));
  });
}

std::optional<DriveMapping> findDrive(char letter) noexcept {
  return guarded(std::optional<DriveMapping>{}, [&]() -> std::optional<DriveMapping> {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (DriveMapping& drive : currentDriveMap().drives) {
      if (drive.letter == upper) return std::move(drive);
    }
    return std::nullopt;
  });
}

std::string driveSettingError() noexcept {
  return guarded(std::string("out of memory"), [&]() -> std::string {
    return currentDriveMap().error;
  });
}

}  // namespace qrz::platform
