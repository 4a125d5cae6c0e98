#include "interruption.h"

#include <signal.h>

#include <cstdio>
#include <cstdlib>

#include "held_interruptions.h"

namespace qrz::setup2 {
namespace {

constexpr int kInterruptions[] = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t caughtSignal = 0;
volatile sig_atomic_t runningChild = 0;

// Only async-signal-safe work: record the signal, pass it on.
extern "C" void onInterruption(int signal) {
  if (caughtSignal == 0) caughtSignal = signal;
  const pid_t child = runningChild;
  if (child > 0) ::kill(child, signal);
}

sigset_t interruptionSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kInterruptions) sigaddset(&set, signal);
  return set;
}

}  // namespace

void catchInterruptions() {
  for (const int signal : kInterruptions) {
    struct sigaction previous {};
    if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = onInterruption;
    sigemptyset(&action.sa_mask);
    // Restarted calls keep the waits for the child and the file services'
    // reads and writes whole; the signal is acted on between steps.
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
  }
}

int interruptingSignal() { return caughtSignal; }

const char* signalName(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
  }
}

const char* interruptionNames() { return "SIGINT, SIGTERM or SIGHUP"; }

void endByInterruptingSignal() {
  const int signal = caughtSignal;
  if (signal == 0) return;
  std::fflush(stdout);
  std::fflush(stderr);
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
  std::_Exit(128 + signal);  // only if the signal did not end the program
}

HeldInterruptions::HeldInterruptions() {
  const sigset_t set = interruptionSet();
  ::pthread_sigmask(SIG_BLOCK, &set, &before_);
}

HeldInterruptions::~HeldInterruptions() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

void passInterruptionsTo(pid_t child) { runningChild = child; }

}  // namespace qrz::setup2
