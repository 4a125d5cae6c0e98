#include "platform/profile_write_guard.h"

#include <string_view>

#include "platform/system_text.h"

namespace qrz::platform {
namespace {

// A key line must read back as that key: an "=" in the name would split
// it early, a "[" in front would make it a section header, and an empty
// name is no key. A ";" in front stays allowed: Windows writes such a key
// over the comment line of that name.
bool writableKeyName(const char* key) {
  if (key == nullptr) return true;
  const std::string_view name = trimBlanks(key);
  return !name.empty() && name.front() != '[' && name.find('=') == std::string_view::npos;
}

bool hasLineBreak(const char* text) {
  return text != nullptr && std::string_view(text).find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

// A CR or LF would end the line early and start a line of the caller's
// choosing; a "]" in a section name would end the header early.
bool profileWriteAllowed(const char* section, const char* key, const char* value) {
  return section != nullptr && !hasLineBreak(section) && !hasLineBreak(key) && !hasLineBreak(value) &&
         std::string_view(section).find(']') == std::string_view::npos && writableKeyName(key);
}

}  // namespace qrz::platform
