/*
 * Sends lines to standard error, or queues them while a hold is on. One process-wide state carries
 * the hold flag and the queue: releasing the hold writes the queue in arrival order, discarding
 * drops it.
 */
#include "log/standard_error.h"

#include <vector>

namespace qrz {

namespace {

struct HeldLine {
  std::string text;
  LostLineNote lost = nullptr;
};

struct ErrorLines {
  bool held = false;
  std::vector<HeldLine> waiting;
};

ErrorLines& errorLines() {
  static ErrorLines state;
  return state;
}

void writeNow(const HeldLine& line) {
  if (!putLine(stderr, line.text) && line.lost != nullptr) line.lost();
}

}  // namespace

bool putLine(std::FILE* file, const std::string& line) {
  return std::fputs(line.c_str(), file) >= 0 && std::fputc('\n', file) != EOF && std::fflush(file) == 0;
}

void writeErrorLine(const std::string& line, LostLineNote lost) {
  ErrorLines& state = errorLines();
  if (state.held) {
    state.waiting.push_back({line, lost});
  } else {
    writeNow({line, lost});
  }
}

void holdErrorLines(bool held) {
  ErrorLines& state = errorLines();
  state.held = held;
  if (held) return;
  std::vector<HeldLine> waiting;
  // The swap empties the shared queue before any lost-line callback runs, so a callback that
  // queues or releases lines cannot disturb this loop.
  waiting.swap(state.waiting);
  for (const HeldLine& line : waiting) writeNow(line);
}

void discardHeldErrorLines() {
  ErrorLines& state = errorLines();
  state.held = false;
  state.waiting.clear();
}

}  // namespace qrz
