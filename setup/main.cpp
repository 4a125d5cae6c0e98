// setup: the Setup front-end of the Quorix/NT installation kit.
//
//   setup [--answers FILE | --record FILE] [--log FILE] [--help] [--version]
//
// On a terminal it runs its wizard for a person (and with --record writes
// the person's answers to FILE); with --answers it runs without a terminal,
// answered from FILE. Exit status: 0 for every run on the terminal; for
// --answers, what happened (unattended/unattended_run.h); 2 for a usage or setting
// error before any dialog.
#include <cstdio>
#include <string>

#include "command_options.h"
#include "host/answer_recorder.h"
#include "log/install_log.h"
#include "platform/drive_map.h"
#include "platform/settings_help.h"
#include "platform/standard_streams.h"
#include "problem_lines.h"
#include "terminal_run.h"
#include "unattended/unattended_run.h"

namespace {

constexpr int kUsageError = 2;

constexpr const char* kUsageHead =
    "usage: setup [--answers FILE | --record FILE] [--log FILE] [--help] [--version]\n"
    "\n"
    "The Setup front-end of the Quorix/NT installation kit. Start it from the\n"
    "kit's folder on a terminal: it asks for the type of setup, the home and\n"
    "user directories and the font sets, writes install.ini and user.ini, and\n"
    "starts the second stage, setup2.exe.\n"
    "\n"
    "  --answers FILE  run without a terminal, every dialog and box answered from FILE\n"
    "  --record FILE   run on the terminal and write the answers given to FILE\n"
    "  --log FILE      write the installation log to FILE (\"-\": standard error)\n"
    "\n"
    "The kit's folder must hold, beside this program (named setup.exe in a kit):\n"
    "install.ins, setup.hlp and setup2.exe.\n"
    "\n"
    "Settings (environment variables):\n";

constexpr const char* kUsageTail =
    "\n"
    "Exit status with --answers: 0 the second stage was started, 1 cancelled by the\n"
    "answers, 2 usage or setting error, 3 the answers do not fit what setup shows,\n"
    "4 setup stopped on a failure. On the terminal: 0, or 2 before any dialog.\n";

int usageError(const std::string& problem) {
  std::fprintf(stderr, "setup: %s\nTry 'setup --help' for more information.\n", problem.c_str());
  return kUsageError;
}

int settingError(const std::string& problem) {
  std::fprintf(stderr, "setup: %s\n", problem.c_str());
  return kUsageError;
}

void logProblem(const std::string& line) { qrz::logEvent("problem", {{"text", qrz::logText(line)}}); }

// Ends the log with the run's code. A log that lost lines (a full disk) is
// a failure of the run: whoever reads it would take a part for the whole.
int finishLog(const std::string& path, int code) {
  if (!qrz::installLogOpen()) return code;
  if (!qrz::installLogFailed()) qrz::logEvent("end", {{"code", std::to_string(code)}});
  if (qrz::closeInstallLog()) return code;
  qrz::noteProblem("cannot write the log " + (path == "-" ? std::string("to standard error") : path) +
                   ": lines of it are lost");
  return qrz::kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
  qrz::platform::attachStandardStreams();
  const qrz::CommandOptions options = qrz::parseCommandOptions(argc, argv);
  if (!options.error.empty()) return usageError(options.error);
  if (options.help) {
    std::fputs(kUsageHead, stdout);
    std::fputs(qrz::platform::settingsHelp(), stdout);
    std::fputs(kUsageTail, stdout);
    return 0;
  }
  if (options.version) {
    std::printf("setup (Quorix/NT installation kit) %s\n", QRZ_VERSION);
    return 0;
  }
  const std::string driveError = qrz::platform::driveSettingError();
  if (!driveError.empty()) return settingError(driveError);
  if (!options.record.empty() && !qrz::AnswerRecorder::canWriteTo(options.record)) {
    return settingError("cannot write the answers to " + options.record);
  }
  if (!options.log.empty()) {
    if (!qrz::openInstallLog(options.log)) return settingError("cannot write the log " + options.log);
    qrz::setProblemSink(logProblem);
  }
  std::string refusal;
  const int code = options.answers.empty() ? qrz::runOnTerminal(options, refusal) : qrz::runAnswered(options.answers);
  if (!refusal.empty()) settingError(refusal);
  return finishLog(options.log, code);
}
