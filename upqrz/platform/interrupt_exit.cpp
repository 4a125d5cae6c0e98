#include "interrupt_exit.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include "interrupt_state.h"

namespace qrz::interrupt {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

sigset_t interruptSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kSignals) sigaddset(&set, signal);
  return set;
}

void writeDisplayText() {
  const std::string_view text = state::displayText();
  const int fd = state::displayStream() == DisplayStream::standardError ? STDERR_FILENO : STDOUT_FILENO;
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put <= 0) return;  // a terminal that hung up takes nothing more
    done += static_cast<std::size_t>(put);
  }
  if (DisplayRestorer restore = state::displayRestorer()) restore();
}

void endBySignal(int signal) {
  removeHeldFile();
  writeDisplayText();
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  ::sigaction(signal, &standard, nullptr);
  // Blocked while this handler runs; delivered, with its default action,
  // as soon as it returns.
  ::raise(signal);
}

}  // namespace

void installHandlers() {
  struct sigaction handler {};
  handler.sa_handler = endBySignal;
  handler.sa_mask = interruptSignals();  // one clean-up at a time
  handler.sa_flags = SA_RESTART;
  for (int signal : kSignals) {
    struct sigaction before {};
    if (::sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &handler, nullptr);
  }
}

Deferral::Deferral() {
  const sigset_t set = interruptSignals();
  ::pthread_sigmask(SIG_BLOCK, &set, &saved_);
}

Deferral::~Deferral() { ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

bool holdFile(const char* path) { return holdFile(AT_FDCWD, path); }

// Removed before it is released: an interrupt in between finds it gone,
// which does no harm, where the other order could leave it behind.
void removeHeldFile() {
  int folder;
  const char* name;
  if (!state::heldFile(folder, name)) return;
  ::unlinkat(folder, name, 0);
  releaseFile();
}

}  // namespace qrz::interrupt
