// The names Windows gives files and folders: which characters a name may
// hold, and what makes a relative path of names. The host would take more;
// a name outside these rules would mean another file on Windows, or none.
#pragma once

#include <string_view>

namespace qrz::platform {

// A character no Windows file name holds: < > : " | ? * and the control
// characters. The separators \ and / are not part of a name either.
bool isForbiddenInFileName(char c) noexcept;

// One file or folder name: not empty, not "." or "..", no separator and
// no forbidden character.
bool isPlainFileName(std::string_view name) noexcept;

// The name as Windows takes it: without its trailing blanks and dots
// ("qrz. " names "qrz"; "." and ".." give nothing).
std::string_view withoutTrailingBlanksAndDots(std::string_view name) noexcept;

// A path of plain names joined by single backslashes, to be placed under
// a folder: no drive, no leading, trailing or doubled backslash, no "."
// or ".." component.
bool isRelativeFolderPath(std::string_view path) noexcept;

}  // namespace qrz::platform
