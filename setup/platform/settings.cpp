/*
 * Copies an environment variable into a string, since getenv's storage can change later.
 */
#include "platform/settings.h"

#include <cstdlib>

namespace qrz::platform {

std::string settingOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : fallback;
}

}  // namespace qrz::platform
