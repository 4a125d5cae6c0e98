/*
 * Runs the unpacker for each planned part on every surveyed disk that has its letter, in plan
 * order, and hands failures back as a sentence, with an empty string for success. installPart also
 * returns success for a letter that no disk has, so checkPartsOnDisks has to run on the same plan
 * and survey before installParts.
 */
#include "installer.h"

#include <cstdio>

#include "child_process.h"
#include "drive_path.h"
#include "interruption.h"
#include "shown_text.h"

namespace qrz::setup2 {
namespace {

// The cast keeps a letter above 127 at 128 to 255 where char is signed; 'A' gives 65.
std::size_t tagOf(char letter) { return static_cast<unsigned char>(letter); }

bool anyDiskHolds(const DiskSurvey& survey, char letter) {
  for (const Disk& disk : survey.disks) {
    if (disk.tags.test(tagOf(letter))) return true;
  }
  return false;
}

// The unpacker's output path: the host folder with a trailing "/".
std::string outputFolder(const std::string& hostFolder) {
  return !hostFolder.empty() && hostFolder.back() == '/' ? hostFolder : hostFolder + "/";
}

std::string installPart(const PlannedPart& planned, const DiskSurvey& survey, const std::string& unpacker) {
  if (std::string stopped = stopReason(); !stopped.empty()) return stopped;
  if (!makeDirectories(planned.destination)) return "cannot make the directory " + planned.destination;
  const std::optional<std::string> folder = writableFolderHostPathFor(planned.destination);
  if (!folder) return planned.destination + " leads outside its drive";
  const std::string tag = std::to_string(tagOf(planned.part.letter));
  for (const Disk& disk : survey.disks) {
    if (!disk.tags.test(tagOf(planned.part.letter))) continue;
    // Asked again for each disk, since a signal may have come while the disk before it was
    // unpacked.
    if (std::string stopped = stopReason(); !stopped.empty()) return stopped;
    std::printf("\nInstalling %s from %s into %s\n", shownText(describePart(planned)).c_str(), disk.name.c_str(),
                shownText(planned.destination).c_str());
    const ChildOutcome run =
        runChild(unpacker, {unpacker, disk.hostPath, "-attr", tag, "-path", outputFolder(*folder)}, ChildOutput::kShown);
    if (!run.started) return "cannot start the kit's unpacker " + unpacker;
    // Files unpacked from earlier disks stay in the directory; the part as a whole still counts as
    // not installed.
    if (run.exitCode != 0) {
      return "upqrz stopped on " + disk.name + " with exit code " + std::to_string(run.exitCode);
    }
  }
  return {};
}

}  // namespace

std::string checkPartsOnDisks(const InstallationPlan& plan, const DiskSurvey& survey) {
  for (const PlannedPart& planned : plan.parts) {
    if (!anyDiskHolds(survey, planned.part.letter)) {
      return "no disk of the kit holds the files of " + describePart(planned) + " (attribute tag " +
             std::to_string(tagOf(planned.part.letter)) + ")";
    }
  }
  return {};
}

InstallResult installParts(const InstallationPlan& plan, const DiskSurvey& survey, const std::string& unpacker) {
  InstallResult result;
  for (const PlannedPart& planned : plan.parts) {
    result.error = installPart(planned, survey, unpacker);
    // The failing part is not counted, so installed is also its index in the plan: if the second
    // of three parts fails, it is 1, and the caller names parts 1 and 2 as not installed.
    if (!result.error.empty()) return result;
    ++result.installed;
  }
  return result;
}

}  // namespace qrz::setup2
