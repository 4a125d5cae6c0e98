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
// failed (a disk missing or damaged, the unpacker stopped, a copy failed):
// the message names what was not installed; 2 the command line or what
// setup handed over is not usable, and nothing was done.
#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "disk_survey.h"
#include "drive_path.h"
#include "handover.h"
#include "installation_plan.h"
#include "installer.h"
#include "kit_copy.h"
#include "kit_files.h"
#include "platform/drive_map.h"
#include "platform/file_services.h"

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
    "Directories are drive paths on the drives of QRZ_DRIVES.\n"
    "\n"
    "Exit status: 0 installed, 1 something was not installed (the message says\n"
    "what), 2 the command line or setup's files are not usable.\n";

// Problems go to stderr, apart from the progress and the summary on stdout.
void problem(const std::string& text) { std::fprintf(stderr, "setup2: %s\n", text.c_str()); }

// Meant only for errors found before the first directory is made or file written, as the second
// message promises that nothing was done.
int unusable(const std::string& text) {
  problem(text);
  problem("nothing was installed");
  return kUnusable;
}

void printHeading(const Handover& h) {
  const MiscInfo& m = h.misc;
  std::printf("%s - Setup, second stage\n", h.product.empty() ? "Quorix/NT" : h.product.c_str());
  std::printf("%s setup (%s%s) from %s, %d disk%s\n", setupTypeName(m.setupType),
              m.installKind == 'U' ? "Update" : "Complete", m.sharedForAllUsers ? ", shared by all users" : "",
              h.sourceDir.c_str(), m.diskCount, m.diskCount == 1 ? "" : "s");
  // The heading is pushed out now, because the unpacker writes to the terminal itself and its rows
  // could otherwise appear above a heading still in the buffer.
  std::fflush(stdout);
}

// For a Copy setup the home directory is the target of the copy. A failed copy may leave some
// files there, which is why the message calls the copy incomplete.
int copyWholeKit(const Handover& h) {
  const CopyResult copy = copyKitFiles(h.sourceDir, h.homeDir, kitFileNames(h.misc.diskCount));
  if (!copy.error.empty()) {
    problem(copy.error);
    problem("the copy in " + h.homeDir + " is not a complete kit");
    return kNotInstalled;
  }
  std::printf("\nThe kit is copied to %s; setup can be started from %s.\n", h.homeDir.c_str(),
              joinDrivePath(h.homeDir, "setup.exe").c_str());
  return kDone;
}

// Names the parts from index `from` to the end of the plan, so 0 stands for all of them. Callers
// pass an index below the number of parts when a part has failed.
void reportNotInstalled(const InstallationPlan& plan, std::size_t from) {
  std::string names;
  for (std::size_t i = from; i < plan.parts.size(); ++i) names += (names.empty() ? "" : ", ") + describePart(plan.parts[i]);
  problem("not installed: " + names);
}

void reportInstalled(const Handover& h, const InstallationPlan& plan) {
  std::printf("\nInstalled:\n");
  for (const PlannedPart& planned : plan.parts) {
    std::printf("  %-28s %s\n", describePart(planned).c_str(), planned.destination.c_str());
  }
  // A User setup installs no fonts itself, so the sets it uses are looked up by letter and shown
  // by name; a letter without a set is passed over.
  if (h.misc.setupType == 'U') {
    std::string names;
    for (char letter : h.userFontLetters) {
      for (const KitPart& set : h.fontSets) {
        if (set.letter == letter) names += (names.empty() ? "" : ", ") + set.name;
      }
    }
    std::printf("  font sets of the home installation in use: %s\n", names.empty() ? "none" : names.c_str());
  }
}

// Everything that can be checked comes before the first part is installed: the plan, the unpacker,
// the disks and the letters on them. A plan error counts as unusable input with status 2, while
// trouble with the kit gives status 1.
int install(const Handover& h) {
  const InstallationPlan plan = planInstallation(h);
  if (!plan.error.empty()) return unusable(plan.error);
  const std::string unpackerDrivePath = joinDrivePath(h.sourceDir, kUnpackerFile);
  const std::optional<std::string> unpacker = hostPathFor(unpackerDrivePath);
  // Both forms of the path are needed: the drive path for the file test and the message, the host
  // path to start the program.
  if (!unpacker || !qrz::platform::fileExists(unpackerDrivePath)) {
    problem(std::string(kUnpackerFile) + " is not in the kit (" + unpackerDrivePath + ")");
    reportNotInstalled(plan, 0);
    return kNotInstalled;
  }
  const DiskSurvey survey = surveyDisks(h.sourceDir, h.misc.diskCount, *unpacker);
  // The letters are looked up only in a survey that succeeded; otherwise the survey's own error is
  // reported, not a missing part that follows from it.
  std::string error = survey.error.empty() ? checkPartsOnDisks(plan, survey) : survey.error;
  if (!error.empty()) {
    problem(error);
    reportNotInstalled(plan, 0);
    return kNotInstalled;
  }
  const InstallResult result = installParts(plan, survey, *unpacker);
  if (!result.error.empty()) {
    // installed counts the finished parts, so it is the index of the one that failed. With two of
    // five done, parts[2] is named here, and the list below runs from it to the end.
    problem(describePart(plan.parts[result.installed]) + " was not installed: " + result.error);
    reportNotInstalled(plan, result.installed);
    return kNotInstalled;
  }
  // The userins folder is filled only after every part is in place. If that copy fails, the status
  // is 1 although the parts themselves are installed.
  if (h.misc.setupType == 'S') {
    const std::string userInstallDir = joinDrivePath(h.homeDir, "userins");
    std::printf("\nPreparing %s for User setups\n", userInstallDir.c_str());
    const CopyResult copy = copyKitFiles(h.sourceDir, userInstallDir, userInstallAdditions(h.misc.diskCount));
    if (!copy.error.empty()) {
      problem(copy.error);
      problem("User setups cannot be started from " + userInstallDir);
      return kNotInstalled;
    }
  }
  reportInstalled(h, plan);
  return kDone;
}

}  // namespace

int main(int argc, char** argv) {
  // The program name is skipped, and an argc of 0 gives an empty list instead of a range that
  // starts past its end.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLine line = parseCommandLine(arguments);
  // Help is tested before the error, so a request for it ends with status 0 whatever else the line
  // holds.
  if (line.help) {
    std::fputs(kUsage, stdout);
    return kDone;
  }
  if (!line.error.empty()) {
    problem(line.error);
    std::fputs(kUsage, stderr);
    return kUnusable;
  }
  // The drive setting is checked first, because each path read afterwards is a drive path and a
  // bad setting would show up as a missing file.
  const std::string driveError = qrz::platform::driveSettingError();
  if (!driveError.empty()) return unusable(driveError);
  const HandoverRead read = readHandover(line);
  if (!read.error.empty()) return unusable(read.error);
  const Handover& h = read.handover;
  printHeading(h);
  const int code = h.misc.setupType == 'C' ? copyWholeKit(h) : install(h);
  // The closing line appears only for status 0; the other outcomes have already printed their
  // reason.
  if (code == kDone) {
    std::printf("\nSetup of %s is complete.\n", h.product.empty() ? "Quorix/NT" : h.product.c_str());
  }
  return code;
}
