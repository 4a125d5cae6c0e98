// The version check of an accepted home directory, and the readers of the
// installed configuration (install.ini in the home directory) that report
// a missing value with a message.
#pragma once

#include <cstddef>

#include "script_reader.h"

namespace qrz {

// true to accept the home directory; shows its own messages.
bool checkVersionCompatibility();

// The file can be opened for an existence test.
bool fileExists(const char* path);

// A value of install.ini in the home directory (homeIniPath), at most 64
// characters; the result is its length (destination empty when longer).
// An empty or missing value shows the reading error and gives 0.
std::size_t readInstallIniValue(const char* section, const char* key, ScriptValue& destination);
std::size_t readInstallIniKey(const char* key, ScriptValue& destination);  // section INSTALL

// "Error in reading: <homeIniPath>\r\nSection: <section>\r\nKey: <key>".
void reportReadError(const char* section, const char* key);

}  // namespace qrz
