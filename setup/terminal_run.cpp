#include "terminal_run.h"

#include "dialog/dialog_host.h"
#include "dialog/window_class.h"
#include "host/answer_recorder.h"
#include "host/observed_host.h"
#include "host/terminal_host.h"
#include "log/dialog_log.h"
#include "log/install_log.h"
#include "problem_lines.h"
#include "program_entry.h"
#include "unattended/unattended_run.h"

namespace qrz {

// The lines for standard error wait while the terminal host holds the
// screen.
int runOnTerminal(const CommandOptions& options, std::string& refusal) {
  TerminalHost terminal;
  if (!terminal.start()) {
    refusal = "no terminal: setup shows its dialogs on a terminal, so start it from one "
              "(or answer them from a file with --answers)";
    return kExitUsage;
  }
  ObservedHost host(terminal);
  DialogLog dialogLog;
  AnswerRecorder recorder(listedFontName);
  if (installLogOpen()) host.addObserver(&dialogLog);
  if (!options.record.empty()) host.addObserver(&recorder);
  setDialogHost(&host);
  const int status = setupEntry(programInstance());
  terminal.stop();
  setDialogHost(nullptr);
  if (!options.record.empty() && !recorder.writeTo(options.record)) {
    noteProblem("cannot write the answers to " + options.record);
  }
  return status;
}

}  // namespace qrz
