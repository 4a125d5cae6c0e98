// Member names are archive data and decide where files are written.
#pragma once

namespace qrz {

// A name that can only name a file in the output folder: not empty, not
// "." or "..", without "/", "\" or ":", and printable ASCII throughout.
bool isSafeMemberName(const char* name);

}  // namespace qrz
