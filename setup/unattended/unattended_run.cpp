/*
 * Replays one setup run from an answer file and turns the way it ended into an exit code. The text
 * is read and parsed before a dialog host is set, so a bad file ends with kExitUsage. Then
 * setupEntry runs against the answering host, wrapped in an observing one, and its RunOutcome or a
 * thrown ReplayStop decides the code. Leftover answers are checked last and can still change it.
 */
#include "unattended/unattended_run.h"

#include <fstream>
#include <sstream>

#include "dialog/dialog_host.h"
#include "dialog/window_class.h"
#include "host/answer_host.h"
#include "host/observed_host.h"
#include "log/dialog_log.h"
#include "log/install_log.h"
#include "problem_lines.h"
#include "session/setup_session.h"
#include "unattended/answer_file.h"

namespace qrz {

namespace {

bool readWhole(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  text = bytes.str();
  return !in.bad();
}

// A final newline does not open another line: "a\nb" and "a\nb\n" both count 2, while empty text
// counts 1.
int lineCountOf(const std::string& text) {
  int lines = 1;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  return !text.empty() && text.back() == '\n' ? lines - 1 : lines;
}

int usage(const std::string& problem) {
  noteProblem(problem);
  return kExitUsage;
}

}  // namespace

// An unset list, an index outside 0 to kMaxFontSets - 1 or an entry without a name gives an empty
// string.
std::string listedFontName(int index) {
  const SetupSession& s = session();
  if (s.activeFontList == nullptr || index < 0 || index >= static_cast<int>(kMaxFontSets)) return {};
  const FontEntry* entry = (*s.activeFontList)[static_cast<std::size_t>(index)];
  return entry == nullptr || entry->name == nullptr ? std::string() : std::string(entry->name);
}

// A completed wizard still counts as failed when the second stage did not start.
int exitCodeOf(const RunOutcome& outcome) {
  if (!outcome.sourceLocated) return kExitFailed;
  if (outcome.wizardCompleted) return outcome.secondStageStarted ? kExitStarted : kExitFailed;
  return outcome.stoppedOnFailure ? kExitFailed : kExitCancelled;
}

int runAnswered(const std::string& path) {
  std::string text;
  if (!readWhole(path, text)) return usage("cannot read the answer file " + path);
  const AnswerParse parse = parseAnswerFile(text);
  if (!parse.error.empty()) return usage(path + " line " + std::to_string(parse.errorLine) + ": " + parse.error);

  AnswerHost answers(parse.file, path, lineCountOf(text), listedFontName);
  ObservedHost host(answers);
  DialogLog dialogLog;
  if (installLogOpen()) host.addObserver(&dialogLog);
  setDialogHost(&host);
  int code = kExitStarted;
  try {
    RunOutcome outcome;
    setupEntry(programInstance(), &outcome);
    code = exitCodeOf(outcome);
  } catch (const ReplayStop& stop) {
    noteProblem(stop.message);
    code = kExitAnswersDoNotFit;
  }
  // The host is a local of this function, so its address is withdrawn before it goes out of scope.
  setDialogHost(nullptr);
  // Answers left over mean the run did not go as the file describes.
  if (code != kExitAnswersDoNotFit && answers.firstUnusedLine() != 0) {
    noteProblem(path + " line " + std::to_string(answers.firstUnusedLine()) +
                ": this answer and those after it were not used");
    // A failure keeps its own code: 0 or 1 becomes 3 here, but 4 stays 4.
    if (code == kExitStarted || code == kExitCancelled) code = kExitAnswersDoNotFit;
  }
  return code;
}

}  // namespace qrz
