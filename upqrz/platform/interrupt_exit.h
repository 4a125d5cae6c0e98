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
//
// On Windows the console's Ctrl+C, Ctrl+Break and close events stand for
// the signals: the handler runs on a thread of its own, does the same
// clean-up and ends the program with the status a Ctrl+C gives there
// (STATUS_CONTROL_C_EXIT).
#pragma once

#include <cstddef>
#include <string_view>

#ifdef _WIN32
namespace qrz::interrupt {
// The console handler is held off by a lock; there is nothing to save.
struct DeferralState {};
}  // namespace qrz::interrupt
#else
#include <signal.h>
namespace qrz::interrupt {
using DeferralState = sigset_t;
}  // namespace qrz::interrupt
#endif

namespace qrz::interrupt {

void installHandlers();

// Keeps the interrupt signals (the console's events) waiting while it
// lives, so that a file is made or renamed and held or released as one
// step.
class Deferral {
 public:
  Deferral();
  ~Deferral();
  Deferral(const Deferral&) = delete;
  Deferral& operator=(const Deferral&) = delete;

 private:
  DeferralState saved_;
};

// The unfinished file: `name` in the folder open as the directory handle
// `folder` (AT_FDCWD: a path from the working folder). One at a time, a
// later one replaces it. False, holding nothing, when the name is longer
// than kNameCapacity - 1 bytes.
inline constexpr std::size_t kNameCapacity = 4096;
bool holdFile(int folder, const char* name);
// The same for a path from the working folder; on Windows, where files are
// named by path alone, every file is held this way.
bool holdFile(const char* path);
void releaseFile();
// Removes the file held, if any, and releases it; for an error exit too.
void removeHeldFile();

// What is written before the program ends: the display put back, on the
// stream the display is drawn on (pkqrz draws its progress on standard
// error). Replaces the text set before; false, keeping nothing, when the
// text is longer than kDisplayTextCapacity.
inline constexpr std::size_t kDisplayTextCapacity = 512;
enum class DisplayStream { standardOutput, standardError };
bool setDisplayText(std::string_view text, DisplayStream stream = DisplayStream::standardOutput);

// A display that is put back by calls rather than by text (the Windows
// console): `restore` runs after the text is written (nullptr: none). On
// Linux it would run in a signal handler.
using DisplayRestorer = void (*)();
void setDisplayRestorer(DisplayRestorer restore);

}  // namespace qrz::interrupt
