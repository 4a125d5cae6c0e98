/*
 * Stops at the first refused byte; empty, "." and ".." are tested separately because the byte loop
 * would let them through.
 */
#include "member_name.h"

#include <cstring>

namespace qrz {

bool isSafeMemberName(const char* name) {
  if (name[0] == '\0' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  for (const char* p = name; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c > 0x7E || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

}  // namespace qrz
