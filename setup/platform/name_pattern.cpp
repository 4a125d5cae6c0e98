#include "platform/name_pattern.h"

#include "platform/system_text.h"

namespace qrz::platform {
bool hasPatternCharacters(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

// Greedy matching with one remembered "*": on a mismatch the last "*"
// takes one more character. Linear in practice, never exponential.
bool matchesPattern(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0;
  std::size_t starAt = std::string_view::npos, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || sameLetter(pattern[p], name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace qrz::platform
