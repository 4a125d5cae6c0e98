// The writes WritePrivateProfileStringA refuses, on either system, before
// the file is touched: those that would add lines or keys to the file.
// The layer's own.
#pragma once

namespace qrz::platform {

// False for no section, a CR or LF byte in any argument, "]" in the
// section name, or a key name that is empty, holds "=" or begins with "["
// (blanks around names do not count). A null key or value is a deletion,
// and allowed.
bool profileWriteAllowed(const char* section, const char* key, const char* value);

}  // namespace qrz::platform
