// Lines for the person who started setup, on standard error: why the
// program ended without a word of its own, or which key of install.ins a
// refusal is about. While the terminal host holds the screen they wait
// with the other lines for standard error (log/standard_error.h).
#pragma once

#include <string>

namespace qrz {

// Writes "setup: " and `line` on standard error now, or once the screen is
// given back when the terminal host holds it.
void noteProblem(const std::string& line);

// Where every noted line also goes (the installation log); nullptr for
// nowhere. The sink sees the line without the "setup: " prefix, before the
// line itself is written.
using ProblemSink = void (*)(const std::string& line);
void setProblemSink(ProblemSink sink);

}  // namespace qrz
