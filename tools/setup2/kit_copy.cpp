#include "kit_copy.h"

#include <cstdio>

#include "drive_path.h"
#include "interruption.h"
#include "kit_files.h"
#include "kit_sums.h"
#include "platform/file_services.h"
#include "shown_text.h"

namespace qrz::setup2 {

CopyResult copyKitFiles(const std::string& sourceDir, const std::string& targetDir,
                        const std::vector<std::string>& names) {
  CopyResult result;
  for (const std::string& name : names) {
    const std::string source = joinDrivePath(sourceDir, name);
    if (!platform::fileExists(source)) {
      result.error = name + " is not in the kit (" + source + ")";
      return result;
    }
  }
  result.error = stopReason();
  if (!result.error.empty()) return result;
  if (!makeDirectories(targetDir)) {
    result.error = "cannot make the directory " + targetDir;
    return result;
  }
  for (const std::string& name : names) {
    result.error = stopReason();
    if (!result.error.empty()) return result;
    const std::string source = joinDrivePath(sourceDir, name);
    const std::string target = joinDrivePath(targetDir, name);
    std::printf("Copying %s to %s\n", shownText(source).c_str(), shownText(target).c_str());
    if (!platform::CopyFileA(source, target, false)) {
      result.error = "cannot copy " + source + " to " + target;
      return result;
    }
    result.copied.push_back(name);
  }
  return result;
}

std::string userInstallDirOf(const std::string& homeDir) { return joinDrivePath(homeDir, "userins"); }

std::vector<std::string> userInstallAdditions(int diskCount, bool withSums) {
  std::vector<std::string> names;
  for (int disk = 1; disk <= diskCount; ++disk) names.push_back(diskFileName(disk));
  names.emplace_back(kUnpackerFile);
  if (withSums) names.emplace_back(kKitSumsFile);
  return names;
}

}  // namespace qrz::setup2
