#include "platform/process_environment.h"

#include <cstdlib>

extern char** environ;

namespace qrz::platform {

std::vector<std::string> processEnvironment() {
  std::vector<std::string> variables;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) variables.emplace_back(*entry);
  return variables;
}

void removeFromEnvironment(const char* name) { ::unsetenv(name); }

}  // namespace qrz::platform
