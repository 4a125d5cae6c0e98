#include "run_flow.h"

#include <cstring>

#include "config_writer.h"
#include "dialog/dialog_host.h"
#include "dialog/win_calls.h"
#include "log/install_log.h"
#include "platform/drive_paths.h"
#include "platform/drive_type.h"
#include "platform/installation_lock.h"
#include "platform/program_start.h"
#include "problem_lines.h"
#include "registry_lookup.h"
#include "script_reader.h"
#include "session/setup_session.h"
#include "setupdlg.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

namespace {

std::uint32_t platformModuleFileName(char* buffer, std::uint32_t capacity) {
  return platform::GetModuleFileNameA(buffer, capacity);
}

ModuleFileNameSource moduleFileName = platformModuleFileName;

// Set when the wizard or the final copy stopped on a failure rather than
// on the person's answer.
bool stoppedOnFailure = false;

// The home directory this run writes into, held from the first write of a
// pass until the second stage takes it over (or the run ends).
platform::InstallationLock homeLock;

// Room to learn the whole program path, so a long one is refused, not cut.
constexpr std::uint32_t kPathProbe = 1024;

constexpr const char* kSecondStage = "setup2.exe";
constexpr const char* kUserInstallDir = "userins";
// What a later User setup starts from, copied into userins in this order.
constexpr const char* kUserInstallFiles[] = {"setup2.exe", "setup.exe", "install.ins", "setup.hlp"};

using platform::DriveType;

bool hasDriveLetter(const char* path) {
  // An empty path already fails at its NUL, so the byte after it is not looked at.
  const char c = path[0];
  return ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && path[1] == ':';
}

// Called just for the types locateSource refuses, so the three accepted ones need no text here.
const char* driveKindName(unsigned type) {
  switch (static_cast<DriveType>(type)) {
    case DriveType::kCdrom: return "a CD-ROM drive";
    case DriveType::kRamdisk: return "a RAM disk";
    case DriveType::kNoRootDir: return "a drive without a root directory";
    default: return "a drive of a type that cannot be determined";
  }
}

// The program's own path into sourceDir; false (with the reason on
// standard error) when it has no drive letter or is too long to hold.
bool readProgramPath() {
  SetupSession& s = session();
  char path[kPathProbe] = {};
  const std::uint32_t length = moduleFileName(path, kPathProbe);
  // A network path such as \\server\share\setup.exe is refused here too, since the drive type is
  // asked for by letter.
  if (length == 0 || !hasDriveLetter(path)) {
    noteProblem("the program's path has no drive letter: it lies outside every mapped drive or below a "
                "folder whose name holds a backslash");
    return false;
  }
  // A length equal to the buffer's size means the path was cut, so strlen alone could not be
  // relied on for the true length.
  if (length >= kPathProbe || std::strlen(path) > kProgramPathMax) {
    noteProblem("the program's path " + std::string(path) + " is longer than " + std::to_string(kProgramPathMax) +
                " characters; start setup from a shorter path");
    return false;
  }
  s.sourceDir.assign(path);
  logEvent("program", {{"path", logText(path)}});
  return true;
}

// The program's directory without its trailing backslash; X: for a root.
void cutToDirectory(FixedText<72>& path) {
  const std::size_t length = path.size();
  if (length == 0) return;
  if (path[length - 1] == '\\') {
    path.truncate(length - 1);
    return;
  }
  // Searches from the end: C:\kit\setup.exe becomes C:\kit, and D:\setup.exe becomes D: because
  // the root's own backslash goes as well. locateSource puts that one back later.
  for (std::size_t i = length; i-- > 0;) {
    if (path[i] == ':') return;
    if (path[i] == '\\') {
      path.truncate(i);
      return;
    }
  }
}

// The source file `name`: no separator after a root of three characters.
FixedText<80> sourceFile(const char* name) {
  const SetupSession& s = session();
  FixedText<80> path;
  // A source directory of at most 64 characters, a separator and the 11 of install.ins make 76,
  // which fits the field.
  path.format("%s%s%s", s.sourceDir.c_str(), s.sourceDir.size() == 3 ? "" : "\\", name);
  return path;
}

// One copy of the final step; a failure is named in a box, since the
// configuration has been written and the person would otherwise believe
// that the installation went on.
bool copyForSecondStage(HWND mainWindow, const FixedText<80>& target, bool targetFits, const char* name) {
  const FixedText<80> source = sourceFile(name);
  if (targetFits && copyFile(mainWindow, target.c_str(), source.c_str()) == 1) return true;
  stoppedOnFailure = true;
  reportFailedCopy(mainWindow, source.c_str(), target.c_str(), true);
  return false;
}

}  // namespace

void setModuleFileNameSource(ModuleFileNameSource source) {
  moduleFileName = source == nullptr ? platformModuleFileName : source;
}

bool wizardStoppedOnFailure() { return stoppedOnFailure; }

int holdHomeDirectory(HWND owner) {
  SetupSession& s = session();
  if (homeLock.held() && homeLock.homeDir() == s.homeDir.view()) return 1;
  if (homeLock.acquire(s.homeDir.c_str(), platform::LockMode::kExclusive) != platform::LockOutcome::kBusy) return 1;
  const char* shown = s.homeIsRoot == 1 ? s.homeRootText.c_str() : s.homeDir.c_str();
  noteProblem(std::string(shown) + " is being installed by another setup; try again when it has finished");
  s.scratchText.format("%s is being installed by another setup.\r\nPlease try again when it has finished.", shown);
  showMessage(owner, s.scratchText.c_str());
  return 0;
}

void releaseHomeDirectory() { homeLock.release(); }

void reportFailedCopy(HWND owner, const char* source, const char* target, bool endsSetup) {
  const std::string text = std::string("Can't copy ") + source + " to " + target + "!";
  noteProblem(text);
  if (endsSetup) {
    showFinalMessage(owner, text.c_str());
  } else {
    showMessage(owner, text.c_str());
  }
}

int locateSource(HWND mainWindow) {
  SetupSession& s = session();
  // Cleared before the first return, so a failure of an earlier run in the same process is not
  // reported for this one.
  stoppedOnFailure = false;
  if (!readProgramPath()) return 0;
  // Replaces the letter alone; the rest of the root path stays as the session holds it.
  s.sourceRootPath.set(0, s.sourceDir[0]);
  const unsigned type = platform::GetDriveTypeA(s.sourceRootPath.c_str());
  // Needed before the script is read, since the reader moves the default home under win32app for
  // an administrator.
  s.isAdministrator = isUserAdministrator();
  switch (static_cast<DriveType>(type)) {
    // From a removable drive the source is the bare drive, A: for A:\setup.exe, whatever folder
    // the program is in. sourceKind is left as it was; the other two kinds change it, which leads
    // to the cut at the last backslash below.
    case DriveType::kRemovable: s.sourceDir.truncate(2); break;
    case DriveType::kFixed: s.sourceKind = 'H'; break;
    case DriveType::kRemote: s.sourceKind = 'R'; break;
    default:
      noteProblem(std::string("the source drive ") + s.sourceDir[0] + ": is " + driveKindName(type) +
                  "; setup starts only from a removable, fixed or network drive");
      return 0;
  }
  if (s.sourceKind != 'F') cutToDirectory(s.sourceDir);
  s.helpFilePath.format("%s\\%s", s.sourceDir.c_str(), "setup.hlp");
  s.editFilterProc = editFilter;
  s.scriptPathBuffer.format("%s\\%s", s.sourceDir.c_str(), "install.ins");
  // Points into the session's own buffer, so a later change of scriptPathBuffer also changes what
  // scriptPath names.
  s.scriptPath = s.scriptPathBuffer.c_str();
  // Done only after the help and script paths are built, because those formats add their own
  // backslash: D: gives D:\install.ins first and then becomes D:\, the three characters sourceFile
  // tests for.
  if (s.sourceDir.size() == 2) s.sourceDir.append("\\");
  logEvent("source", {{"directory", logText(s.sourceDir.view())}, {"kind", std::string(1, s.sourceKind)}});
  return readInstallationScript(mainWindow);
}

int confirmImageCopy(HWND mainWindow) {
  SetupSession& s = session();
  char pattern[128] = {};
  LoadString(s.instance, IDS_COPYIMAGE, pattern, sizeof pattern);
  s.scratchText.format(pattern, s.homeIsRoot == 1 ? s.homeRootText.c_str() : s.homeDir.c_str());
  if (askYesNo(mainWindow, s.scratchText.c_str()) == 0) {
    showMessage(mainWindow, "Please run setup again.");
    return 0;
  }
  // From here every failure ends setup, and its box only reports it.
  stoppedOnFailure = true;
  const FinalMessages final;
  if (holdHomeDirectory(mainWindow) == 0) return 0;
  if (copyFile(mainWindow, s.homeIniPath.c_str(), s.scriptPathBuffer.c_str()) == 0) {
    reportFailedCopy(mainWindow, s.scriptPathBuffer.c_str(), s.homeIniPath.c_str(), true);
    return 0;
  }
  if (writeConfiguration(mainWindow) == 0) return 0;
  stoppedOnFailure = false;
  return 1;
}

int copySecondStageFiles(HWND mainWindow) {
  SetupSession& s = session();
  // The user directory wins when both installsUser and installsHome are set.
  const char* targetDir = s.installsUser == 1 ? s.userDir.c_str() : s.homeDir.c_str();
  FixedText<80> target;
  bool fits = target.format("%s\\%s", targetDir, kSecondStage);
  if (!copyForSecondStage(mainWindow, target, fits, kSecondStage)) return 0;
  // In this case setup2.exe is copied twice, into the home directory above and into userins below
  // it here.
  if (s.installsHome == 1 && s.installsUser == 0) {
    for (const char* name : kUserInstallFiles) {
      fits = target.format("%s\\%s\\%s", s.homeDir.c_str(), kUserInstallDir, name);
      if (!copyForSecondStage(mainWindow, target, fits, name)) return 0;
    }
    // After the loop target names setup.hlp, so the path of install.ins is built again; it is
    // known to fit, since the loop has already used it. The mark goes into the copy, not the
    // source script, and makes a later run from userins read userInstallOnly as 1.
    target.format("%s\\%s\\%s", s.homeDir.c_str(), kUserInstallDir, "install.ins");
    writeProfileString("setup", "USERINS", "1", target.c_str());
  }
  return 1;
}

SecondStageStart secondStageStart() {
  const SetupSession& s = session();
  const std::string directory = s.installsUser == 1 ? s.userDir.c_str() : s.homeDir.c_str();
  SecondStageStart start;
  start.program = directory + "\\" + kSecondStage;
  start.arguments = {s.homeDir.c_str()};
  // With home C:\prog and user directory C:\me this ends as C:\me\setup2.exe C:\prog /u C:\me.
  // Names are not quoted in it, so a blank in a directory is kept apart only in the argument list,
  // which is what the program is started with.
  start.commandLine = start.program + " " + s.homeDir.c_str();
  if (s.installsUser == 1) {
    start.arguments.insert(start.arguments.end(), {"/u", s.userDir.c_str()});
    start.commandLine += std::string(" /u ") + s.userDir.c_str();
  }
  return start;
}

int startSecondStage(HWND mainWindow) {
  SetupSession& s = session();
  const SecondStageStart start = secondStageStart();
  s.scratchText.assign(start.commandLine);
  // The second stage writes on the terminal from its first moment, so the
  // screen must be the terminal's own again before it starts.
  dialogHost().releaseScreen();
  const bool started = platform::startProgram(start.program, start.arguments, &homeLock);
  logEvent("second-stage", {{"command", logText(start.commandLine)}, {"started", started ? "yes" : "no"}});
  if (started) return 1;
  noteProblem("Can't start Setup2! " + start.commandLine);
  showFinalMessage(mainWindow, "Can't start Setup2!");
  return 0;
}

}  // namespace qrz
