// A run for a person on Windows: USER32 shows the dialogs and the boxes;
// the log and the recording watch the real windows' messages.
#include "dialog/dialog_host.h"
#include "dialog/window_class.h"
#include "host/answer_recorder.h"
#include "host/observed_host.h"
#include "host/user32_host.h"
#include "log/dialog_log.h"
#include "log/install_log.h"
#include "problem_lines.h"
#include "program_entry.h"
#include "terminal_run.h"
#include "unattended/unattended_run.h"

namespace qrz {

int runOnTerminal(const CommandOptions& options, std::string& /*refusal*/) {
  User32Host windows;
  ObservedHost host(windows);
  DialogLog dialogLog;
  AnswerRecorder recorder(listedFontName);
  if (installLogOpen()) host.addObserver(&dialogLog);
  if (!options.record.empty()) host.addObserver(&recorder);
  setDialogHost(&host);
  const int status = setupEntry(programInstance());
  setDialogHost(nullptr);
  if (!options.record.empty() && !recorder.writeTo(options.record)) {
    noteProblem("cannot write the answers to " + options.record);
  }
  return status;
}

}  // namespace qrz
