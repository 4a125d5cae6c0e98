/*
 * Puts an observing host around the given one, attaches the log and the recorder where wanted, and
 * runs setup through it.
 */
#include "watched_run.h"

#include "dialog/window_class.h"
#include "host/answer_recorder.h"
#include "host/observed_host.h"
#include "log/dialog_log.h"
#include "log/install_log.h"
#include "problem_lines.h"
#include "program_entry.h"
#include "unattended/unattended_run.h"

namespace qrz {

int runWatched(DialogHost& shown, const CommandOptions& options) {
  ObservedHost host(shown);
  DialogLog dialogLog;
  AnswerRecorder recorder(listedFontName);
  if (installLogOpen()) host.addObserver(&dialogLog);
  if (!options.record.empty()) host.addObserver(&recorder);
  setDialogHost(&host);
  const int status = setupEntry(programInstance());
  shown.releaseScreen();
  // `host` is a local, so it must not stay registered after the return.
  setDialogHost(nullptr);
  // Written whatever the status; a failed write leaves the status unchanged.
  if (!options.record.empty() && !recorder.writeTo(options.record)) {
    noteProblem("cannot write the answers to " + options.record);
  }
  return status;
}

}  // namespace qrz
