// The file copy, the profile write and the heap copy of a text.
#include <cstring>
#include <new>

#include "log/install_log.h"
#include "platform/file_services.h"
#include "platform/profile_functions.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

namespace {

// The nothrow form reports exhaustion as null, which duplicateText tests, instead of throwing.
char* heapAllocate(std::size_t size) { return new (std::nothrow) char[size]; }

TextAllocator allocate = heapAllocate;

}  // namespace

int copyFile(HWND /*owner*/, const char* target, const char* source) {
  if (target == nullptr || source == nullptr) return 0;
  // The false lets the copy replace a target that already exists.
  const bool copied = platform::CopyFileA(source, target, false);
  logEvent("copy", {{"from", logText(source)}, {"to", logText(target)}, {"result", logResult(copied)}});
  return copied ? 1 : 0;
}

int writeProfileString(const char* section, const char* key, const char* value, const char* file) {
  const bool written = platform::WritePrivateProfileStringA(section, key, value, file);
  // A null argument is logged as an empty text, while the write above receives the null itself.
  logEvent("profile", {{"file", logText(file == nullptr ? "" : file)},
                       {"section", logText(section == nullptr ? "" : section)},
                       {"key", logText(key == nullptr ? "" : key)},
                       {"value", logText(value == nullptr ? "" : value)},
                       {"result", logResult(written)}});
  return written ? 1 : 0;
}

void setTextAllocator(TextAllocator allocator) { allocate = allocator == nullptr ? heapAllocate : allocator; }

HeapText duplicateText(HWND owner, const char* text) {
  if (text == nullptr) return nullptr;
  // The size counts the NUL, so "abc" takes 4 bytes and the memcpy below brings the terminator
  // along.
  const std::size_t size = std::strlen(text) + 1;
  // HeapText releases its memory with delete[], so an allocator given to setTextAllocator must
  // hand out memory from new char[].
  HeapText copy(allocate(size));
  if (copy == nullptr) {
    showMessage(owner, "Insufficient memory");
    return nullptr;
  }
  std::memcpy(copy.get(), text, size);
  return copy;
}

}  // namespace qrz
