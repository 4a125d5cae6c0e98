/*
 * Parses with strtol and refuses whatever it would accept only in part.
 */
#include "attribute_value.h"

#include <cerrno>
#include <cstdlib>

namespace qrz {

std::optional<int> parseAttributeValue(const char* text) {
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it.
  errno = 0;
  long value = std::strtol(text, &end, 0);
  if (end == text || *end != '\0' || errno == ERANGE) return std::nullopt;
  if (value < 0 || value > 255) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace qrz
