// The part of the interruptions that a waiting start of a child needs on
// Linux: the signals are held back around the start and the end of the
// child, and a caught signal is passed on to it. Windows needs neither,
// since the child in the same console gets Ctrl+C itself.
#pragma once

#include <signal.h>
#include <sys/types.h>

namespace qrz::setup2 {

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
