// The run-time library's comparison of texts without regard to the case
// of the letters A to Z (other bytes must be equal), as setup compares
// directory names, font set names and the misc key.
#pragma once

#include <string_view>

namespace qrz {

constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool sameTextIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace qrz
