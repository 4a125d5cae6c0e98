#include "platform/text_buffer.h"

#include <algorithm>
#include <cstring>

namespace qrz::platform {

std::size_t copyCut(std::string_view text, char* buffer, std::size_t capacity) {
  if (capacity == 0) return 0;
  const std::size_t count = std::min(text.size(), capacity - 1);
  if (count > 0) std::memcpy(buffer, text.data(), count);  // an empty view may hold no pointer
  buffer[count] = '\0';
  return count;
}

}  // namespace qrz::platform
