#include "platform/handed_lock.h"

#include <cstdlib>
#include <cstring>

extern char** environ;

namespace qrz::platform {

std::optional<int> handedLockDescriptor() {
  const char* value = std::getenv(kHandedLockSetting);
  if (value == nullptr || *value == '\0') return std::nullopt;
  char* end = nullptr;
  const long descriptor = std::strtol(value, &end, 10);
  if (*end != '\0' || descriptor < 0 || descriptor > 65535) return std::nullopt;
  return static_cast<int>(descriptor);
}

void forgetHandedLock() { ::unsetenv(kHandedLockSetting); }

std::vector<std::string> environmentHandingOver(int descriptor) {
  const std::string prefix = std::string(kHandedLockSetting) + "=";
  std::vector<std::string> variables;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, prefix.c_str(), prefix.size()) != 0) variables.emplace_back(*entry);
  }
  variables.push_back(prefix + std::to_string(descriptor));
  return variables;
}

}  // namespace qrz::platform
