// The environment that CreateProcess hands on is the system's block, which
// the run-time library's copy follows.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "platform/process_environment.h"

namespace qrz::platform {

std::vector<std::string> processEnvironment() {
  std::vector<std::string> variables;
  char* block = ::GetEnvironmentStringsA();
  if (block == nullptr) return variables;
  for (const char* entry = block; *entry != '\0'; entry += std::strlen(entry) + 1) variables.emplace_back(entry);
  ::FreeEnvironmentStringsA(block);
  return variables;
}

void removeFromEnvironment(const char* name) {
  ::_putenv_s(name, "");
  ::SetEnvironmentVariableA(name, nullptr);
}

}  // namespace qrz::platform
