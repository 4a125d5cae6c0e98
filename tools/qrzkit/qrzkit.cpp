// qrzkit, the kit author's tool: makes a kit from its sources, checks a
// kit and lists it.
//
//   qrzkit build SOURCE KIT [--disk-size SIZE] [--programs DIR] [-q | -v]
//   qrzkit check KIT
//   qrzkit list KIT [--files]
//
// Exit status: 0 done (check: the kit is sound), 1 refused or problems
// found (one line each, on standard error), 2 a command line it cannot use.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "build_progress.h"
#include "disk_size.h"
#include "interrupt_exit.h"
#include "kit_build.h"
#include "kit_check.h"
#include "kit_listing.h"
#include "kit_reading.h"

namespace {

namespace fs = std::filesystem;
using namespace qrz::kit;

constexpr int kDone = 0;
constexpr int kProblems = 1;
constexpr int kUnusable = 2;

// The default folder named here is the one installedPrograms() builds, and the limit on
// --disk-size is repeated in build()'s message; keep them in step.
constexpr const char* kUsage =
    "usage:  qrzkit build SOURCE KIT [--disk-size SIZE] [--programs DIR] [-q | -v]\n"
    "        qrzkit check KIT\n"
    "        qrzkit list KIT [--files]\n"
    "\n"
    "build   makes the kit KIT from the folder SOURCE: its install.ins and setup.hlp,\n"
    "        and a folder per key of [server], [USER] and [FONTS] with its files.\n"
    "        Sizes and NDISKS are computed; KIT.SUM holds the checksums.\n"
    "        --disk-size  the size of a disk (1440k, 1.2m, 64m; default: one disk)\n"
    "        --programs   the folder of setup.exe, setup2.exe and upqrz.exe\n"
    "                     (default: ../lib/quorix-kit beside qrzkit)\n"
    "        -q, -v       no progress; a line per member too\n"
    "check   tests every disk and member of KIT against its script and KIT.SUM.\n"
    "list    shows the parts of KIT; --files every member.\n";

// Returns the exit status, so a command can end with `return usageError(...)`. The usage follows
// the reason on standard error, leaving standard output empty.
int usageError(const std::string& why) {
  std::fprintf(stderr, "qrzkit: %s\n%s", why.c_str(), kUsage);
  return kUnusable;
}

// An empty list means success, so callers pass their result straight in. Lines can carry file
// names from a kit or a source, hence printable() before they reach a terminal.
int reportProblems(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::fprintf(stderr, "qrzkit: %s\n", printable(line).c_str());
  return lines.empty() ? kDone : kProblems;
}

// The kit programs installed with qrzkit: ../lib/quorix-kit from its own
// folder.
std::string installedPrograms() {
  // The link leads to the running program itself, even when it was started through PATH or a
  // symbolic link. Two steps up and down again: /usr/bin/qrzkit gives /usr/lib/quorix-kit. If the
  // link cannot be read, the path returned is relative to the working directory.
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return "lib/quorix-kit";
  return (self.parent_path().parent_path() / "lib" / "quorix-kit").string();
}

// The overload with an error code makes a missing or unreachable path simply "no folder" instead
// of an exception.
bool isFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// Options may stand before, between or after the two folders, and a repeated option overrides the
// earlier one. Nothing is built until the whole command line has been accepted.
int build(const std::vector<std::string>& arguments) {
  BuildRequest request;
  request.programsDir = installedPrograms();
  Verbosity verbosity = Verbosity::kNormal;
  std::vector<std::string> folders;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool valued = argument == "--disk-size" || argument == "--programs";
    // Checked before either `++i` below, which may then step to the value without running past the
    // end.
    if (valued && i + 1 == arguments.size()) return usageError(argument + " needs a value");
    if (argument == "--disk-size") {
      const std::optional<std::uint64_t> size = parseDiskSize(arguments[++i]);
      // `i` already stands on the value here, so the message quotes what was typed.
      if (!size) return usageError("--disk-size " + arguments[i] + ": give bytes, Kb or Mb (1440k, 1.2m), at most 4096m");
      request.diskSize = *size;
    } else if (argument == "--programs") {
      request.programsDir = arguments[++i];
    } else if (argument == "-q" || argument == "-v") {
      verbosity = argument == "-q" ? Verbosity::kQuiet : Verbosity::kVerbose;
    } else if (!argument.empty() && argument[0] == '-') {
      // A value such as "-x" after --programs never gets here, as it was consumed with its option.
      // An empty argument is not an option and counts as a folder.
      return usageError("unknown option " + argument);
    } else {
      folders.push_back(argument);
    }
  }
  if (folders.size() != 2) return usageError("build takes a SOURCE folder and a KIT folder");
  // Only the source must exist by now; the kit's folder may be missing, since the build creates
  // it.
  if (!isFolder(folders[0])) return usageError("the source " + folders[0] + " is no folder");
  request.sourceDir = folders[0];
  // Trailing slashes are then dropped, so "out/kit//" becomes "out/kit"; the length test keeps "/"
  // from turning into an empty path.
  request.kitDir = folders[1];
  while (request.kitDir.size() > 1 && request.kitDir.back() == '/') request.kitDir.pop_back();
  BuildProgress progress(verbosity, ::isatty(STDOUT_FILENO) == 1);
  const std::vector<std::string> refusals = buildKit(request, progress);
  // The progress bar has to go before the refusals are printed, or the first one would land on its
  // line.
  progress.clearBar();
  const int code = reportProblems(refusals);
  // Said only to a person at a terminal: redirected output and -q get no closing line and rely on
  // the exit status.
  if (code == kDone && verbosity != Verbosity::kQuiet && ::isatty(STDOUT_FILENO) == 1) {
    std::printf("The kit is in %s.\n", request.kitDir.c_str());
  }
  return code;
}

// A path that is no folder ends with status 2, like any unusable command line; status 1 is left
// for problems found in a kit that is there.
int check(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return usageError("check takes a KIT folder");
  if (!isFolder(arguments[0])) return usageError("the kit " + arguments[0] + " is no folder");
  return reportProblems(kitProblems(arguments[0]));
}

// --files may stand on either side of the folder.
int list(const std::vector<std::string>& arguments) {
  bool files = false;
  std::vector<std::string> folders;
  for (const std::string& argument : arguments) {
    if (argument == "--files") {
      files = true;
    } else if (!argument.empty() && argument[0] == '-') {
      return usageError("unknown option " + argument);
    } else {
      folders.push_back(argument);
    }
  }
  if (folders.size() != 1) return usageError("list takes a KIT folder");
  if (!isFolder(folders[0])) return usageError("the kit " + folders[0] + " is no folder");
  const KitReading kit = readKit(folders[0]);
  // Both tables name parts from the script, so without it neither is printed and the status is 1.
  // A disk that cannot be read does not stop the listing; it just adds no members.
  if (!kit.script) return reportProblems({folders[0] + "/install.ins is missing or cannot be read"});
  std::fputs((files ? memberTable(kit) : partTable(kit)).c_str(), stdout);
  return kDone;
}

}  // namespace

int main(int argc, char** argv) {
  // An interrupt while the kit's folder is written waits for the
  // temporary folder to be removed (kit_folder.h).
  qrz::interrupt::installHandlers();
  // argv[0] is skipped, but only if there is one: with argc 0 the range is empty and "no command"
  // is reported.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (arguments.empty()) return usageError("no command");
  const std::string& command = arguments[0];
  // The test for an empty command line above makes begin() + 1 valid; a command without arguments
  // gets an empty list.
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  // Help that was asked for goes to standard output with status 0, unlike usageError(). It is
  // known only as the first word: "build --help" is refused as an unknown option.
  if (command == "--help" || command == "-h") {
    std::fputs(kUsage, stdout);
    return kDone;
  }
  if (command == "build") return build(rest);
  if (command == "check") return check(rest);
  if (command == "list") return list(rest);
  return usageError("unknown command " + command);
}
