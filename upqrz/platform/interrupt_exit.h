// How a program of the kit ends when it is interrupted: by Ctrl-C, by its
// terminal hanging up, or on request (SIGINT, SIGHUP, SIGTERM; also SIGQUIT
// and SIGPIPE). The unfinished file it is writing is removed, the display
// is put back with text prepared beforehand, and the program ends by that
// same signal with its default action, so that its parent sees how it
// ended. A signal that was ignored when the handlers were installed stays
// ignored (nohup, a background job).
//
// The handler does only async-signal-safe work (unlinkat, write, raise),
// so it may run on any thread, at any point of the program: what it uses
// is prepared here, in fixed buffers, beforehand.
#pragma once

#include <signal.h>

#include <cstddef>
#include <string_view>

namespace qrz::interrupt {

void installHandlers();

// Keeps the interrupt signals waiting on this thread while it lives, so
// that a file is made or renamed and held or released as one step.
class Deferral {
 public:
  Deferral();
  ~Deferral();
  Deferral(const Deferral&) = delete;
  Deferral& operator=(const Deferral&) = delete;

 private:
  sigset_t saved_;
};

// The unfinished file: `name` in the folder open as the directory handle
// `folder` (AT_FDCWD: a path from the working folder). One at a time, a
// later one replaces it. False, holding nothing, when the name is longer
// than kNameCapacity - 1 bytes.
inline constexpr std::size_t kNameCapacity = 4096;
bool holdFile(int folder, const char* name);
void releaseFile();
// Removes the file held, if any, and releases it; for an error exit too.
void removeHeldFile();

// What is written on standard output before the program ends: the display
// put back. Replaces the text set before; false, keeping nothing, when the
// text is longer than kDisplayTextCapacity.
inline constexpr std::size_t kDisplayTextCapacity = 512;
bool setDisplayText(std::string_view text);

}  // namespace qrz::interrupt
