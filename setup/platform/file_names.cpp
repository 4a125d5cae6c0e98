/*
 * Tests names and relative paths against the Windows rules as text alone, without asking the file
 * system.
 */
#include "platform/file_names.h"

namespace qrz::platform {

bool isForbiddenInFileName(char c) noexcept {
  // Where char is signed, bytes from 0x80 up would be negative and pass for control characters
  // without the cast.
  return static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos;
}

bool isPlainFileName(std::string_view name) noexcept {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '\\' || c == '/' || isForbiddenInFileName(c)) return false;
  }
  return true;
}

std::string_view withoutTrailingBlanksAndDots(std::string_view name) noexcept {
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.remove_suffix(1);
  return name;
}

bool isRelativeFolderPath(std::string_view path) noexcept {
  while (true) {
    const std::size_t end = path.find('\\');
    // An empty part fails here, so "a\" is refused at its second round.
    if (!isPlainFileName(path.substr(0, end))) return false;
    if (end == std::string_view::npos) return true;
    path.remove_prefix(end + 1);
  }
}

}  // namespace qrz::platform
