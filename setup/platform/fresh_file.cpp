/*
 * Creates files exclusively through fopen's "x" and moves them over their target with one rename.
 */
#include "platform/fresh_file.h"

namespace qrz::platform {

std::FILE* createFreshFile(const std::string& hostPath) noexcept { return std::fopen(hostPath.c_str(), "wbx"); }

bool replaceFile(const std::string& from, const std::string& to) noexcept {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace qrz::platform
