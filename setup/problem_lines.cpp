/*
 * Keeps one process-wide sink, null until set, and hands it each noted line before standard error
 * gets it.
 */
#include "problem_lines.h"

#include "log/standard_error.h"

namespace qrz {

namespace {

ProblemSink& problemSink() {
  static ProblemSink sink = nullptr;
  return sink;
}

}  // namespace

void noteProblem(const std::string& line) {
  if (problemSink() != nullptr) problemSink()(line);
  writeErrorLine("setup: " + line);
}

void setProblemSink(ProblemSink sink) { problemSink() = sink; }

}  // namespace qrz
