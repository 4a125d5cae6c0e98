#include "interrupt_exit.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace qrz::interrupt {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// Each piece is valid only while its flag or length says so: a writer
// takes it back first, fills it, then publishes it, so that a handler on
// any thread reads either nothing or a whole piece.
std::atomic<bool> fileHeld{false};
int heldFolder = AT_FDCWD;
char heldName[kNameCapacity];

std::atomic<std::size_t> displayLength{0};
char displayText[kDisplayTextCapacity];

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<std::size_t>::is_always_lock_free,
              "a signal handler may read the flags");

sigset_t interruptSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kSignals) sigaddset(&set, signal);
  return set;
}

void writeDisplayText() {
  const std::size_t length = displayLength.load(std::memory_order_acquire);
  for (std::size_t done = 0; done < length;) {
    const ssize_t put = ::write(STDOUT_FILENO, displayText + done, length - done);
    if (put <= 0) return;  // a terminal that hung up takes nothing more
    done += static_cast<std::size_t>(put);
  }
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

bool holdFile(int folder, const char* name) {
  fileHeld.store(false, std::memory_order_release);
  const std::size_t length = std::strlen(name);
  if (length >= kNameCapacity) return false;
  std::memcpy(heldName, name, length + 1);
  heldFolder = folder;
  fileHeld.store(true, std::memory_order_release);
  return true;
}

void releaseFile() { fileHeld.store(false, std::memory_order_release); }

// Removed before it is released: an interrupt in between finds it gone,
// which does no harm, where the other order could leave it behind.
void removeHeldFile() {
  if (!fileHeld.load(std::memory_order_acquire)) return;
  ::unlinkat(heldFolder, heldName, 0);
  releaseFile();
}

bool setDisplayText(std::string_view text) {
  displayLength.store(0, std::memory_order_release);
  if (text.size() > kDisplayTextCapacity) return false;
  if (!text.empty()) std::memcpy(displayText, text.data(), text.size());
  displayLength.store(text.size(), std::memory_order_release);
  return true;
}

}  // namespace qrz::interrupt
