// Name patterns with "*" (any run of characters) and "?" (any one character).
#pragma once

namespace qrz {

// Letters compare without regard to case once this is switched on.
void setWildcardIgnoreCase(bool ignoreCase);

bool matchWildcard(const char* pattern, const char* name);

}  // namespace qrz
