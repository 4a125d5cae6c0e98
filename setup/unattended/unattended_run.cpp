#include "unattended/unattended_run.h"

#include <filesystem>
#include <fstream>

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

// Far more than any run needs; a larger file is no answer file.
constexpr std::uintmax_t kAnswerFileLimit = 1024 * 1024;

// The answer file's text, or why it cannot be one: only a regular file is
// read, so a device never fills the memory and a FIFO never waits.
std::string readAnswerFile(const std::string& path, std::string& text) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) return "cannot read the answer file " + path;
  if (!std::filesystem::is_regular_file(status)) return "the answer file " + path + " is not a regular file";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read the answer file " + path;
  std::string bytes(kAnswerFileLimit + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return "cannot read the answer file " + path;
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > kAnswerFileLimit) return "the answer file " + path + " is larger than 1 MB";
  text = std::move(bytes);
  return {};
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
  if (const std::string refusal = readAnswerFile(path, text); !refusal.empty()) return usage(refusal);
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
  // On USER32 the stop is kept, and the run has ended its dialogs since.
  if (const std::optional<ReplayStop>& stop = answers.stop()) {
    noteProblem(stop->message);
    code = kExitAnswersDoNotFit;
  }
  setDialogHost(nullptr);
  // Answers left over mean the run did not go as the file describes.
  if (code != kExitAnswersDoNotFit && answers.firstUnusedLine() != 0) {
    noteProblem(path + " line " + std::to_string(answers.firstUnusedLine()) +
                ": this answer and those after it were not used");
    if (code == kExitStarted || code == kExitCancelled) code = kExitAnswersDoNotFit;
  }
  return code;
}

}  // namespace qrz
