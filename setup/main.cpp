// setup: the Setup front-end of the Quorix/NT installation kit.
//
//   setup [--help] [--version]
//
// It is started from the kit's folder on a mapped drive and runs its
// wizard on the terminal. Exit status 0 whatever the wizard's outcome; 2
// for a usage or setting error before any dialog.
#include <cstdio>
#include <cstring>
#include <string>

#include "dialog/dialog_host.h"
#include "dialog/window_class.h"
#include "host/terminal_host.h"
#include "platform/drive_map.h"
#include "problem_lines.h"
#include "program_entry.h"

namespace {

constexpr int kUsageError = 2;

constexpr const char* kUsage =
    "usage: setup [--help] [--version]\n"
    "\n"
    "The Setup front-end of the Quorix/NT installation kit. Start it from the\n"
    "kit's folder on a terminal: it asks for the type of setup, the home and\n"
    "user directories and the font sets, writes install.ini and user.ini, and\n"
    "starts the second stage, setup2.exe.\n"
    "\n"
    "The kit's folder must lie on a drive of QRZ_DRIVES and hold, beside this\n"
    "program (named setup.exe in a kit): install.ins, setup.hlp and setup2.exe.\n"
    "\n"
    "Settings (environment variables):\n"
    "  QRZ_DRIVES            drive letters mapped to folders, L=/folder[:type] separated\n"
    "                        by \",\"; type one of fixed, remote, removable, cdrom, ramdisk\n"
    "                        (default C=/)\n"
    "  QRZ_WINDIR            the Windows directory, a full drive path (default C:\\WINDOWS)\n"
    "  XDG_CONFIG_HOME       the user's registry file is $XDG_CONFIG_HOME/quorix/registry.reg\n"
    "                        (default ~/.config)\n"
    "  QRZ_REGISTRY_MACHINE  the registry file of all users (default /etc/quorix/registry.reg)\n"
    "  QRZ_ADMIN_GROUPS      groups whose members are administrators, separated by \",\"\n"
    "                        (default sudo,wheel,admin)\n";

void printVersion() { std::printf("setup (Quorix/NT installation kit) %s\n", QRZ_VERSION); }

int usageError(const std::string& problem) {
  std::fprintf(stderr, "setup: %s\nTry 'setup --help' for more information.\n", problem.c_str());
  return kUsageError;
}

// Runs the wizard on the terminal; the terminal is given back on every way
// out before the waiting lines go to standard error.
int runOnTerminal() {
  qrz::TerminalHost host;
  if (!host.start()) {
    std::fprintf(stderr, "setup: no terminal: setup shows its dialogs on a terminal, so start it from one\n");
    return kUsageError;
  }
  qrz::setDialogHost(&host);
  qrz::holdProblemLines(true);
  const int status = qrz::setupEntry(qrz::programInstance());
  host.stop();
  qrz::setDialogHost(nullptr);
  qrz::holdProblemLines(false);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      printVersion();
      return 0;
    }
    return usageError(std::string("unknown argument '") + argv[i] + "'");
  }
  const std::string driveError = qrz::platform::driveSettingError();
  if (!driveError.empty()) {
    std::fprintf(stderr, "setup: %s\n", driveError.c_str());
    return kUsageError;
  }
  return runOnTerminal();
}
