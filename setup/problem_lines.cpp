/*
 * Each noted line goes to the sink at once, if one is set, and then either straight to standard
 * error or, while the screen is held, into a list that holdProblemLines(false) writes out in the
 * order of arrival.
 */
#include "problem_lines.h"

#include <cstdio>
#include <vector>

namespace qrz {

namespace {

struct ProblemLines {
  bool held = false;
  std::vector<std::string> waiting;
  ProblemSink sink = nullptr;
};

ProblemLines& lines() {
  static ProblemLines state;
  return state;
}

void writeLine(const std::string& line) {
  std::fprintf(stderr, "setup: %s\n", line.c_str());
  // Flushed per line, so the text is out even if the program ends abruptly.
  std::fflush(stderr);
}

}  // namespace

void noteProblem(const std::string& line) {
  ProblemLines& state = lines();
  if (state.sink != nullptr) state.sink(line);
  if (state.held) {
    state.waiting.push_back(line);
  } else {
    writeLine(line);
  }
}

void holdProblemLines(bool held) {
  ProblemLines& state = lines();
  state.held = held;
  if (held) return;
  for (const std::string& line : state.waiting) writeLine(line);
  state.waiting.clear();
}

void setProblemSink(ProblemSink sink) { lines().sink = sink; }

}  // namespace qrz
