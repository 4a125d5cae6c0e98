// setup2: the second stage of the Quorix/NT installation kit.
//
//   setup2.exe HOME [/u USERDIR]
//
// setup copies it into the user directory (the home directory for Shared
// and Copy setups) and starts it there once install.ini and user.ini are
// written. It installs the chosen components and font sets from the kit's
// disks with the kit's own upqrz, or, for a Copy setup, copies the kit.
//
// Exit status: 0 everything was installed (or copied); 1 the kit's files
// failed (a disk missing, damaged or not matching KIT.SUM, the unpacker
// stopped, a copy failed, a directory leads outside its drive): the
// message names what was not installed; 2 the command line or what setup handed over is not usable,
// or another installation holds the home directory, and nothing was done.
// Stopped by SIGINT, SIGTERM or SIGHUP, it stops the unpacker it waits
// for, names what was not installed and ends by the same signal.
#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "disk_survey.h"
#include "drive_path.h"
#include "handover.h"
#include "installation_plan.h"
#include "installer.h"
#include "interruption.h"
#include "kit_copy.h"
#include "kit_files.h"
#include "kit_verification.h"
#include "locked_handover.h"
#include "platform/drive_map.h"
#include "platform/file_services.h"
#include "platform/installation_lock.h"
#include "shown_text.h"
#include "write_targets.h"

namespace {

using namespace qrz::setup2;

constexpr int kDone = 0;
constexpr int kNotInstalled = 1;
constexpr int kUnusable = 2;

constexpr const char* kUsage =
    "usage: setup2.exe HOME [/u USERDIR]\n"
    "\n"
    "The second stage of the Quorix/NT installation kit. setup starts it after\n"
    "writing install.ini in the home directory HOME and, for a Personal or User\n"
    "setup, user.ini in the user directory USERDIR. It installs the components\n"
    "and font sets named there from the kit's disks (disk1.qrz ...) in SRCDIR\n"
    "with the kit's upqrz.exe, or, for a Copy setup, copies the kit into HOME.\n"
    "Directories are drive paths (c:\\quorix). While it runs, no other setup can\n"
    "install into HOME.\n"
    "\n"
    "Exit status: 0 installed, 1 something was not installed (the message says\n"
    "what), 2 the command line or setup's files are not usable, or another setup\n"
    "is installing into HOME, and nothing was done. Stopped by %s,\n"
    "it stops upqrz, says what was not installed and ends as the interruption\n"
    "ends a program.\n";

void problem(const std::string& text) { std::fprintf(stderr, "setup2: %s\n", shownText(text).c_str()); }

// Meant only for errors found before the first directory is made or file written, as the second
// message promises that nothing was done.
int unusable(const std::string& text) {
  problem(text);
  problem("nothing was installed");
  return kUnusable;
}

// The line that says the run was stopped by a signal; false when none came.
bool reportInterruption() {
  const int signal = interruptingSignal();
  if (signal == 0) return false;
  problem(std::string("interrupted by ") + signalName(signal));
  return true;
}

// Why a step failed, or, when a signal stopped it, that.
void reportFailure(const std::string& why) {
  if (!reportInterruption()) problem(why);
}

std::string productName(const Handover& h) { return shownText(h.product.empty() ? "Quorix/NT" : h.product); }

void printHeading(const Handover& h) {
  const MiscInfo& m = h.misc;
  std::printf("%s - Setup, second stage\n", productName(h).c_str());
  std::printf("%s setup (%s%s) from %s, %d disk%s\n", setupTypeName(m.setupType),
              m.installKind == 'U' ? "Update" : "Complete", m.sharedForAllUsers ? ", shared by all users" : "",
              shownText(h.sourceDir).c_str(), m.diskCount, m.diskCount == 1 ? "" : "s");
  std::fflush(stdout);
}

int copyWholeKit(const Handover& h) {
  const CopyResult copy = copyKitFiles(h.sourceDir, h.homeDir, kitFileNames(h.misc.diskCount, kitHasSums(h.sourceDir)));
  if (!copy.error.empty()) {
    reportFailure(copy.error);
    problem("the copy in " + h.homeDir + " is not a complete kit");
    return kNotInstalled;
  }
  std::printf("\nThe kit is copied to %s; setup can be started from %s.\n", shownText(h.homeDir).c_str(),
              shownText(joinDrivePath(h.homeDir, "setup.exe")).c_str());
  return kDone;
}

void reportNotInstalled(const InstallationPlan& plan, std::size_t from) {
  std::string names;
  for (std::size_t i = from; i < plan.parts.size(); ++i) names += (names.empty() ? "" : ", ") + describePart(plan.parts[i]);
  if (!names.empty()) problem("not installed: " + names);
}

// A step failed, or a signal stopped it: why, and what was not installed.
int notInstalled(const std::string& why, const InstallationPlan& plan, std::size_t from) {
  reportFailure(why);
  reportNotInstalled(plan, from);
  return kNotInstalled;
}

void reportInstalled(const Handover& h, const InstallationPlan& plan) {
  std::printf("\nInstalled:\n");
  for (const PlannedPart& planned : plan.parts) {
    std::printf("  %-28s %s\n", shownText(describePart(planned)).c_str(), shownText(planned.destination).c_str());
  }
  if (h.misc.setupType == 'U') {
    std::string names;
    for (char letter : h.userFontLetters) {
      for (const KitPart& set : h.fontSets) {
        if (set.letter == letter) names += (names.empty() ? "" : ", ") + set.name;
      }
    }
    std::printf("  font sets of the home installation in use: %s\n", names.empty() ? "none" : shownText(names).c_str());
  }
}

int prepareUserInstallDir(const Handover& h) {
  const std::string userInstallDir = userInstallDirOf(h.homeDir);
  std::printf("\nPreparing %s for User setups\n", shownText(userInstallDir).c_str());
  const CopyResult copy = copyKitFiles(h.sourceDir, userInstallDir, userInstallAdditions(h.misc.diskCount, kitHasSums(h.sourceDir)));
  if (!copy.error.empty()) {
    reportFailure(copy.error);
    problem("User setups cannot be started from " + userInstallDir);
    return kNotInstalled;
  }
  return kDone;
}

int install(const Handover& h, const InstallationPlan& plan) {
  const std::string unpackerDrivePath = joinDrivePath(h.sourceDir, kUnpackerFile);
  const std::optional<std::string> unpacker = hostPathFor(unpackerDrivePath);
  if (!unpacker || !qrz::platform::fileExists(unpackerDrivePath)) {
    return notInstalled(std::string(kUnpackerFile) + " is not in the kit (" + unpackerDrivePath + ")", plan, 0);
  }
  const DiskSurvey survey = surveyDisks(h.sourceDir, h.misc.diskCount, *unpacker);
  const std::string error = survey.error.empty() ? checkPartsOnDisks(plan, survey) : survey.error;
  if (!error.empty()) return notInstalled(error, plan, 0);
  const InstallResult result = installParts(plan, survey, *unpacker);
  if (!result.error.empty()) {
    return notInstalled(describePart(plan.parts[result.installed]) + " was not installed: " + result.error, plan,
                        result.installed);
  }
  if (h.misc.setupType == 'S' && prepareUserInstallDir(h) != kDone) return kNotInstalled;
  reportInstalled(h, plan);
  return kDone;
}

// The kit's disks against its KIT.SUM, before anything is written; false
// after the line that names the disk at fault. A kit without KIT.SUM
// installs unverified, and says so.
bool kitIsWhole(const Handover& h) {
  const KitVerification verification = verifyKitDisks(h.sourceDir, h.misc.diskCount);
  if (!verification.error.empty()) {
    reportFailure(verification.error);
    return false;
  }
  if (!verification.hasSums) {
    problem("the kit has no KIT.SUM, so its disks could not be verified");
  } else {
    std::printf("The kit's disks match its KIT.SUM.\n");
    std::fflush(stdout);
  }
  return true;
}

// Installs (or copies) once every folder to be written is known to stay
// on its drive.
int installOrCopy(const Handover& h) {
  const InstallationPlan plan = planInstallation(h);
  if (!plan.error.empty()) return unusable(plan.error);
  const std::string refused = checkWriteTargets(writeTargets(h, plan));
  if (!refused.empty()) {
    problem(refused + "; nothing was installed");
    reportNotInstalled(plan, 0);
    return kNotInstalled;
  }
  if (!kitIsWhole(h)) {
    if (h.misc.setupType == 'C') problem("nothing was copied to " + h.homeDir);
    reportNotInstalled(plan, 0);
    return kNotInstalled;
  }
  return h.misc.setupType == 'C' ? copyWholeKit(h) : install(h, plan);
}

int runSecondStage(const CommandLine& line, qrz::platform::InstallationLock& lock) {
  const LockedHandover locked = readLockedHandover(line, lock);
  if (locked.busy) {
    return unusable("another setup is installing into " + line.homeDir + "; try again when it has finished");
  }
  if (!locked.read.error.empty()) return unusable(locked.read.error);
  const Handover& h = locked.read.handover;
  printHeading(h);
  const int code = installOrCopy(h);
  if (code == kDone && !reportInterruption()) std::printf("\nSetup of %s is complete.\n", productName(h).c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  catchInterruptions();
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLine line = parseCommandLine(arguments);
  if (line.help) {
    std::printf(kUsage, interruptionNames());
    return kDone;
  }
  if (!line.error.empty()) {
    problem(line.error);
    std::fprintf(stderr, kUsage, interruptionNames());
    return kUnusable;
  }
  const std::string driveError = qrz::platform::driveSettingError();
  if (!driveError.empty()) return unusable(driveError);
  qrz::platform::InstallationLock lock;
  const int code = runSecondStage(line, lock);
  // The lock file goes before a signal ends the program.
  lock.release();
  endByInterruptingSignal();
  return code;
}
