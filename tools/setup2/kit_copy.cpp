/*
 * Copies named files from one drive directory to another and supplies the names for the userins
 * folder. copyKitFiles makes two passes over the names, one that looks for the sources and one
 * that copies, and asks stopReason between them and before each file. After a failure the files
 * already copied stay in place and are listed in the result.
 */
#include "kit_copy.h"

#include <cctype>
#include <cstdio>

#include "drive_path.h"
#include "interruption.h"
#include "kit_files.h"
#include "kit_sums.h"
#include "platform/drive_paths.h"
#include "platform/file_services.h"
#include "shown_text.h"

namespace qrz::setup2 {
namespace {

// Letter case is ignored, as Windows does for file names, but nothing else is normalised: "c:\kit"
// and "C:\KIT" are equal, "c:/kit" is different.
bool sameDrivePath(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// Whether the drive path names this very program. A Copy setup's second
// stage runs from the copy's folder, where setup has just put it from the
// same kit; a program that runs cannot be replaced on Windows.
bool isThisProgram(const std::string& drivePath) {
  char own[512] = {};
  const std::uint32_t length = platform::GetModuleFileNameA(own, sizeof own);
  // As in Win32, a length of 0 is a failure and one equal to the buffer size a path cut short;
  // neither can be compared, so the answer is no.
  return length > 0 && length < sizeof own && sameDrivePath(own, drivePath);
}

}  // namespace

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
  // Asked before the directory is made, so that an interruption during the checks leaves nothing
  // behind.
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
    if (isThisProgram(target)) {
      std::printf("Keeping %s, this program, which setup copied from the kit\n", shownText(target).c_str());
      // The name is listed although nothing was written, so that on success copied holds the same
      // names as the request.
      result.copied.push_back(name);
      continue;
    }
    std::printf("Copying %s to %s\n", shownText(source).c_str(), shownText(target).c_str());
    // The false is Win32's fail-if-exists argument: a file left by an earlier copy is overwritten.
    if (!platform::CopyFileA(source, target, false)) {
      result.error = "cannot copy " + source + " to " + target;
      return result;
    }
    result.copied.push_back(name);
  }
  return result;
}

std::string userInstallDirOf(const std::string& homeDir) { return joinDrivePath(homeDir, "userins"); }

// Two disks with sums give disk1.qrz, disk2.qrz, upqrz.exe and KIT.SUM.
std::vector<std::string> userInstallAdditions(int diskCount, bool withSums) {
  std::vector<std::string> names;
  for (int disk = 1; disk <= diskCount; ++disk) names.push_back(diskFileName(disk));
  names.emplace_back(kUnpackerFile);
  if (withSums) names.emplace_back(kKitSumsFile);
  return names;
}

}  // namespace qrz::setup2
