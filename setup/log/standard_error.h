// Lines for the person who started setup, on standard error: the problem
// lines, and the installation log when it goes there. While the terminal
// host owns the screen a line written there would be drawn over the
// dialogs, so lines wait, in the order they came, until it gives the
// screen back.
#pragma once

#include <cstdio>
#include <string>

namespace qrz {

// Writes `line` and a line end to `file` at once, flushed; false when it
// could not.
bool putLine(std::FILE* file, const std::string& line);

// Called for a line that could not be written (a full disk, a closed
// descriptor), when it is written.
using LostLineNote = void (*)();

// Writes `line` and a line end on standard error now, or once the lines
// are released when they are held.
void writeErrorLine(const std::string& line, LostLineNote lost = nullptr);

// From now on lines wait (true), or every line that waited is written and
// lines go out at once again (false).
void holdErrorLines(bool held);

// Drops every line that waited, and lines go out at once again: for a
// tool that runs setup's steps and reports what they said in its own way.
void discardHeldErrorLines();

}  // namespace qrz
