// The version check of an accepted home directory, and the readers of the
// installed configuration (install.ini in the home directory) that report
// a missing value with a message.
#pragma once

#include <cstddef>
#include <string_view>

#include "script_reader.h"

namespace qrz {

// true to accept the home directory; shows its own messages.
bool checkVersionCompatibility();

// A version text as the C library's text-to-number conversion reads it in
// the C locale: blanks skipped, then the longest decimal number (sign,
// digits, point and fraction, exponent); 0 when there is none.
double versionNumber(std::string_view text);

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
