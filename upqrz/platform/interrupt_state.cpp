#include "interrupt_state.h"

#include <atomic>
#include <cstring>

namespace qrz::interrupt {
namespace {

// Each piece is valid only while its flag or length says so: a writer
// takes it back first, fills it, then publishes it, so that a handler on
// any thread reads either nothing or a whole piece.
std::atomic<bool> fileHeld{false};
int heldFolder = -1;
char heldName[kNameCapacity];

std::atomic<std::size_t> displayLength{0};
char displayText[kDisplayTextCapacity];
DisplayStream displayStream = DisplayStream::standardOutput;  // published with displayLength
std::atomic<DisplayRestorer> restorer{nullptr};

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<std::size_t>::is_always_lock_free &&
                  std::atomic<DisplayRestorer>::is_always_lock_free,
              "a signal handler may read the flags");

}  // namespace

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

bool setDisplayText(std::string_view text, DisplayStream stream) {
  displayLength.store(0, std::memory_order_release);
  if (text.size() > kDisplayTextCapacity) return false;
  if (!text.empty()) std::memcpy(displayText, text.data(), text.size());
  interrupt::displayStream = stream;
  displayLength.store(text.size(), std::memory_order_release);
  return true;
}

void setDisplayRestorer(DisplayRestorer restore) { restorer.store(restore, std::memory_order_release); }

namespace state {

bool heldFile(int& folder, const char*& name) {
  if (!fileHeld.load(std::memory_order_acquire)) return false;
  folder = heldFolder;
  name = heldName;
  return true;
}

std::string_view displayText() {
  return {interrupt::displayText, displayLength.load(std::memory_order_acquire)};
}

DisplayStream displayStream() { return interrupt::displayStream; }

DisplayRestorer displayRestorer() { return restorer.load(std::memory_order_acquire); }

}  // namespace state
}  // namespace qrz::interrupt
