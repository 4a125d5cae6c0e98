// The file copy and the heap copy of a text.
#include <cstring>
#include <new>

#include "platform/file_services.h"
#include "shared_ops/dialog_ops.h"

namespace qrz {

namespace {

char* heapAllocate(std::size_t size) { return new (std::nothrow) char[size]; }

TextAllocator allocate = heapAllocate;

}  // namespace

int copyFile(HWND /*owner*/, const char* target, const char* source) {
  if (target == nullptr || source == nullptr) return 0;
  return platform::CopyFileA(source, target, false) ? 1 : 0;
}

void setTextAllocator(TextAllocator allocator) { allocate = allocator == nullptr ? heapAllocate : allocator; }

HeapText duplicateText(HWND owner, const char* text) {
  if (text == nullptr) return nullptr;
  const std::size_t size = std::strlen(text) + 1;
  HeapText copy(allocate(size));
  if (copy == nullptr) {
    showMessage(owner, "Insufficient memory");
    return nullptr;
  }
  std::memcpy(copy.get(), text, size);
  return copy;
}

}  // namespace qrz
