// Lines for the person who started setup, on standard error: why the
// program ended without a word of its own, or which key of install.ins a
// refusal is about. While the terminal host holds the screen a line would
// be drawn over the dialogs, so lines wait until the screen is given back.
#pragma once

#include <string>

namespace qrz {

// Writes "setup: " and `line` on standard error now, or once the screen is
// released when it is held.
void noteProblem(const std::string& line);

// The terminal host holds the screen from now on (true) or gave it back
// (false, which writes every line that waited).
void holdProblemLines(bool held);

// Where every noted line also goes (the installation log); nullptr for
// nowhere. The sink sees the line without the "setup: " prefix.
using ProblemSink = void (*)(const std::string& line);
void setProblemSink(ProblemSink sink);

}  // namespace qrz
