// What the second stage does when it is asked to stop (SIGINT, SIGTERM,
// SIGHUP): the signal is passed on to the unpacker it is waiting for, no
// further step is begun, and once the parts not installed are named the
// program ends by the same signal, so the one who started it sees why.
//
// The handler only records the signal and passes it on; everything else
// happens at the next step, outside the handler.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>

namespace qrz::setup2 {

// Catches the three signals, except those that were ignored when the
// program started (a program started with SIGHUP ignored stays so).
void catchInterruptions();

// The first signal caught; 0 while none has come.
int interruptingSignal();

// "SIGINT", "SIGTERM" or "SIGHUP".
const char* signalName(int signal);

// Why a step was not begun: "stopped by SIGTERM" once a signal was caught;
// empty while none has come.
std::string stopReason();

// Ends the program by the signal caught, with the signal's own default
// action, after flushing what was printed; returns when none was caught.
void endByInterruptingSignal();

// Holds the signals back for its lifetime, so that the start and the end
// of a child are never split by one: the child the handler passes a
// signal on to is always the one still running.
class HeldInterruptions {
 public:
  HeldInterruptions();
  ~HeldInterruptions();
  HeldInterruptions(const HeldInterruptions&) = delete;
  HeldInterruptions& operator=(const HeldInterruptions&) = delete;

 private:
  sigset_t before_;
};

// The child a caught signal is passed on to; 0 for none. Call it while
// the signals are held.
void passInterruptionsTo(pid_t child);

}  // namespace qrz::setup2
