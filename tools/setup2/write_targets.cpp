/*
 * Lists the folders a setup will write to and reports the first one that the drive mapping
 * refuses.
 */
#include "write_targets.h"

#include <cctype>

#include "drive_path.h"
#include "kit_copy.h"

namespace qrz::setup2 {

std::vector<std::string> writeTargets(const Handover& h, const InstallationPlan& plan) {
  // A Copy setup ignores the plan's parts: the home directory is its only target.
  if (h.misc.setupType == 'C') return {h.homeDir};
  std::vector<std::string> folders;
  for (const PlannedPart& planned : plan.parts) folders.push_back(planned.destination);
  if (h.misc.setupType == 'S') folders.push_back(userInstallDirOf(h.homeDir));
  return folders;
}

std::string checkWriteTargets(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    if (!hostPathFor(folder)) return folder + " lies on no mapped drive";
    // Reached only by a folder whose drive is mapped, hence the different message.
    if (!writableFolderHostPathFor(folder)) {
      const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(folder[0])));
      return folder + " leads outside drive " + drive + ":";
    }
  }
  return {};
}

}  // namespace qrz::setup2
