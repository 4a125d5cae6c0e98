/*
 * Passes a descriptor number between processes as text in an environment variable: one side builds
 * the environment for the program to be started, the other parses the number and then removes the
 * variable.
 */
#include "platform/handed_lock.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/process_environment.h"

namespace qrz::platform {

std::optional<int> handedLockDescriptor() {
  const char* value = std::getenv(kHandedLockSetting);
  if (value == nullptr || *value == '\0') return std::nullopt;
  char* end = nullptr;
  const long long descriptor = std::strtoll(value, &end, 10);
  // Text after the number, as in "12x", is refused; strtoll saturates on overflow, so overlong
  // numbers fail the range check.
  if (*end != '\0' || descriptor < 0 || descriptor > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(descriptor);
}

void forgetHandedLock() { removeFromEnvironment(kHandedLockSetting); }

std::vector<std::string> environmentHandingOver(int descriptor) {
  const std::string prefix = std::string(kHandedLockSetting) + "=";
  std::vector<std::string> variables;
  for (std::string& entry : processEnvironment()) {
    // The prefix ends in "=", so variables with merely longer names stay.
    if (entry.compare(0, prefix.size(), prefix) != 0) variables.push_back(std::move(entry));
  }
  variables.push_back(prefix + std::to_string(descriptor));
  return variables;
}

}  // namespace qrz::platform
